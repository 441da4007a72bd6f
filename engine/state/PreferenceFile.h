#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PreferenceValues = std::map<std::string, int, std::less<>>;
using PreferenceEntry = std::pair<std::string_view, int>;

// One change of a stored value: a new value, or an amount added to whatever the file holds when
// the change is committed (`missingValue` standing in for a key never written).
struct PreferenceChange {
  long long value = 0;  // the new value, or the amount to add (amounts add up exactly)
  bool add = false;
  int missingValue = 0;

  // The value after this change, on top of `stored` (nullopt: the key was never written). The
  // result saturates at the ends of the int range rather than wrap.
  int ApplyTo(std::optional<int> stored) const;
  // This change followed by `later`, as one change.
  PreferenceChange Then(const PreferenceChange& later) const;
};
using PreferenceChanges = std::map<std::string, PreferenceChange, std::less<>>;

// One SQLite connection to the preference file. Knows SQLite; knows nothing of recovery policy.
class PreferenceFile {
 public:
  enum class Status {
    Ok,
    Unusable,  // the file's content is damaged or not a database: it may be moved aside
    Failed,    // anything else (no such folder, a lock, a full disk): leave the file alone
  };

  enum class Access {
    ReadWrite,
    ReadOnly,
    // Reads the main file as it stands, for when the log's index cannot even be created (a
    // full or read-only disk) and no copy can be read instead; misses commits still waiting in
    // the log after a crash.
    Snapshot,
  };

  PreferenceFile() = default;
  ~PreferenceFile();
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;

  // Opens (read-write: or creates) the file, checks it and reads every stored value into `values`.
  Status Open(const std::filesystem::path& path, PreferenceValues& values,
              Access access = Access::ReadWrite);

  // Commits every change in one transaction; true once it is synced to disk. Each resulting
  // value (an addition made to what the file held inside the transaction) goes into `written`.
  // Read-write only.
  bool Write(const PreferenceChanges& changes, PreferenceValues& written);

  // Why the last Open or Write failed.
  const std::string& Error() const { return error_; }

 private:
  Status Configure();
  Status CheckIntegrity();
  Status Load(PreferenceValues& values);
  Status Exec(const char* sql);
  bool Upsert(std::string_view key, int value);
  bool Stored(std::string_view key, std::optional<int>& value);
  Status Fail(int code);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  std::string error_;
};

}  // namespace engine
