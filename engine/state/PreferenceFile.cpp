#include "engine/state/PreferenceFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>
#include <string>

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (k TEXT PRIMARY KEY, v INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v";
constexpr const char* kSelectAll = "SELECT k, v FROM prefs";
constexpr const char* kSelectOne = "SELECT v FROM prefs WHERE k = ?1";

// Another process holding the file only briefly (a second game window) should not fail a write.
constexpr int kBusyTimeoutMs = 1000;

// The check's report spans many lines under a "*** in database main ***" banner; one line of
// it is enough to say what is wrong.
std::string FirstProblem(const std::string& report) {
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("***")) return line;
  }
  return report;
}

// "file:/path?immutable=1", the path percent-encoded so that '?', '#' and '%' stay part of it.
std::string SnapshotUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4U];
      uri += kHex[c & 15U];
    }
  }
  return uri + "?immutable=1";
}

int Saturate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

int PreferenceChange::ApplyTo(std::optional<int> stored) const {
  if (!add) return Saturate(value);
  return Saturate(stored.value_or(missingValue) + value);
}

PreferenceChange PreferenceChange::Then(const PreferenceChange& later) const {
  if (!later.add) return later;
  if (!add) return {.value = later.ApplyTo(Saturate(value))};
  PreferenceChange sum = *this;
  sum.value += later.value;  // int amounts: no 64-bit overflow within any real number of changes
  return sum;
}

PreferenceFile::~PreferenceFile() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

PreferenceFile::Status PreferenceFile::Open(const std::filesystem::path& path,
                                            PreferenceValues& values, Access access) {
  path_ = path;
  const bool readOnly = access != Access::ReadWrite;
  const int flags = access == Access::ReadWrite  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const std::string name = access == Access::Snapshot ? SnapshotUri(path) : path.string();
  if (int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
    return Fail(rc);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  Status status = CheckIntegrity();
  if (status == Status::Ok && !readOnly) status = Configure();
  if (status == Status::Ok) status = Load(values);
  if (status == Status::Unusable) {
    // Closing would checkpoint the log into the damaged file and delete it; keep both as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  return status;
}

PreferenceFile::Status PreferenceFile::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) return Fail(rc);
  if (verdict != "ok") {
    error_ = "integrity check failed: " + FirstProblem(verdict);
    return Status::Unusable;
  }
  return Status::Ok;
}

PreferenceFile::Status PreferenceFile::Configure() {
  // WAL persists in the file; synchronous is per connection. With both, a commit has returned
  // only once its log frame is synced, so a write survives a crash right after it.
  Status status = Exec("PRAGMA journal_mode=WAL");
  if (status == Status::Ok) status = Exec("PRAGMA synchronous=FULL");
  if (status == Status::Ok) status = Exec(kCreateTable);
  if (status != Status::Ok) return status;
  int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, kSelectOne, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
  }
  return rc == SQLITE_OK ? Status::Ok : Fail(rc);
}

PreferenceFile::Status PreferenceFile::Load(PreferenceValues& values) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int length = sqlite3_column_bytes(select, 0);
    values.insert_or_assign(std::string(key, static_cast<size_t>(length)),
                            sqlite3_column_int(select, 1));
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? Status::Ok : Fail(rc);
}

bool PreferenceFile::Write(const PreferenceChanges& changes, PreferenceValues& written) {
  if (upsert_ == nullptr) {
    error_ = "the file is open for reading only";
    return false;
  }
  // IMMEDIATE takes the write lock before the first read, so an addition is made to the value
  // that the commit replaces, whoever wrote it last.
  if (Exec("BEGIN IMMEDIATE") != Status::Ok) return false;
  PreferenceValues results;
  bool ok = true;
  for (const auto& [key, change] : changes) {
    std::optional<int> stored;
    ok = !change.add || Stored(key, stored);
    const int value = change.ApplyTo(stored);
    ok = ok && Upsert(key, value);
    if (!ok) break;
    results.insert_or_assign(key, value);
  }
  if (ok && Exec("COMMIT") == Status::Ok) {
    for (auto& [key, value] : results) written.insert_or_assign(key, value);
    return true;
  }
  const std::string error = error_;
  // A full disk may already have rolled the transaction back.
  if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
  error_ = error;
  return false;
}

bool PreferenceFile::Upsert(std::string_view key, int value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) Fail(rc);
  sqlite3_reset(upsert_);
  // The key is bound without a copy; drop it before the caller's buffer goes away.
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

bool PreferenceFile::Stored(std::string_view key, std::optional<int>& value) {
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) value = sqlite3_column_int(select_, 0);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc);
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

PreferenceFile::Status PreferenceFile::Exec(const char* sql) {
  // Pragmas such as journal_mode answer with a row; sqlite3_exec reads and drops it.
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Status::Ok : Fail(rc);
}

PreferenceFile::Status PreferenceFile::Fail(int code) {
  error_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Status::Unusable;
  // A file that exists but cannot be opened at all is as good as damaged; a missing or
  // unwritable folder is not the file's fault.
  std::error_code ec;
  if (primary == SQLITE_CANTOPEN && std::filesystem::is_regular_file(path_, ec)) {
    return Status::Unusable;
  }
  return Status::Failed;
}

}  // namespace engine
