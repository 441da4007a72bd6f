#include "engine/state/PreferenceStore.h"

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// += extends the last name, where / would begin a new path component: "prefs.db" with "-wal" gives
// "prefs.db-wal".
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// "prefs.db.corrupt-20261101T120000Z", with a counter when that name is already taken.
fs::path AsidePath(const fs::path& file) {
  const fs::path base = WithSuffix(WithSuffix(file, ".corrupt-"), UtcStamp());
  fs::path aside = base;
  std::error_code ec;
  // An error makes exists return false, which ends the loop. A second move within the same second
  // gets "-1", a third "-2".
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  }
  return aside;
}

// Moves the file and its WAL companions aside together, so they can still be examined.
// Returns where the file went, or nullopt with the reason added to `error`.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = AsidePath(file);
  // The suffix goes after the new name because SQLite finds a log by its database's name, so the
  // moved set still belongs together.
  for (std::string_view suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, suffix);
    std::error_code ec;
    // The main file is renamed without a check, so its absence counts as a failure; the companions
    // are optional.
    if (suffix.empty() || fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      error += "; cannot move " + from.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

// Opens the file for writing, moving a damaged one aside; nullptr (with the reason in `error`)
// when it cannot be written now.
std::unique_ptr<PreferenceFile> OpenFile(const fs::path& path, PreferenceValues& values,
                                         std::string& error) {
  auto file = std::make_unique<PreferenceFile>();
  PreferenceFile::Status status = file->Open(path, values);
  // Copied, because Error() refers to a string inside the object that reset() destroys.
  error = file->Error();
  if (status == PreferenceFile::Status::Unusable) {
    file.reset();  // closes the connection before the file moves
    // Drops anything read before the damage was found, so the fresh file starts with no values.
    values.clear();
    if (std::optional<fs::path> aside = MoveAside(path, error)) {
      Log::Warning("Preference file " + path.string() + " is unusable (" + error +
                   "); moved it to " + aside->string() + " and started a fresh one");
      file = std::make_unique<PreferenceFile>();
      status = file->Open(path, values);
      error = file->Error();
    }
  }
  if (status != PreferenceFile::Status::Ok) {
    values.clear();
    return nullptr;
  }
  return file;
}

// Reads a copy of the file and its log made in a private temporary folder. SQLite reads a log
// only through its index (-shm); in a folder that cannot be written the index cannot be made,
// and reading the main file alone would show values older than the ones the log holds.
bool ReadThroughCopy(const fs::path& path, PreferenceValues& values) {
  // Progress takes a few kilobytes; a folder holding far more is not worth filling /tmp for.
  constexpr std::uintmax_t kMaxCopyBytes = 16 * 1024 * 1024;
  std::error_code sizeError;
  const std::uintmax_t bytes =
      fs::file_size(path, sizeError) + fs::file_size(WithSuffix(path, "-wal"), sizeError);
  if (sizeError || bytes > kMaxCopyBytes) return false;
  std::string pattern = (fs::temp_directory_path() / "jetski-prefs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path copy = fs::path(pattern) / path.filename();
  std::error_code ec;
  fs::copy_file(path, copy, ec);
  if (!ec) fs::copy_file(WithSuffix(path, "-wal"), WithSuffix(copy, "-wal"), ec);
  bool read = false;
  if (!ec) {
    PreferenceFile file;
    read = file.Open(copy, values) == PreferenceFile::Status::Ok;
    if (!read) values.clear();
  }
  fs::remove_all(pattern, ec);
  return read;
}

// What a file that cannot be written still holds (a read-only folder, a full disk).
bool ReadOnly(const fs::path& path, PreferenceValues& values) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  {
    PreferenceFile file;
    if (file.Open(path, values, PreferenceFile::Access::ReadOnly) == PreferenceFile::Status::Ok) {
      return true;
    }
    values.clear();
  }
  if (fs::is_regular_file(WithSuffix(path, "-wal"), ec) && ReadThroughCopy(path, values)) {
    return true;
  }
  PreferenceFile file;
  if (file.Open(path, values, PreferenceFile::Access::Snapshot) == PreferenceFile::Status::Ok) {
    return true;
  }
  values.clear();
  return false;
}

// `change` made after whatever `changes` already holds for the key.
void Merge(PreferenceChanges& changes, std::string_view key, const PreferenceChange& change) {
  const auto it = changes.find(key);
  if (it == changes.end()) {
    changes.emplace(std::string(key), change);
  } else {
    it->second = it->second.Then(change);
  }
}

}  // namespace

PreferenceStore PreferenceStore::Open(const fs::path& file) {
  PreferenceStore store;
  store.path_ = file;
  std::string error;
  store.file_ = OpenFile(file, store.values_, error);
  if (store.file_) return store;
  const bool read = ReadOnly(file, store.values_);
  Log::Error("Cannot write preference file " + file.string() + " (" + error + "); " +
             (read ? "its values are read, and " : "") +
             "new values are kept in memory until they can be saved");
  // Set directly, as no listener can be registered yet; registering one later sees this flag and
  // tells the player at once.
  store.failing_ = true;
  return store;
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(); }

PreferenceStore PreferenceStore::Unsaved() {
  PreferenceStore store;
  store.failing_ = true;
  store.notice_ = kNoFolderNotice;
  return store;
}

PreferenceStore::~PreferenceStore() { Flush(); }

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept { *this = std::move(other); }

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
  if (this == &other) return *this;
  Flush();
  path_ = std::exchange(other.path_, {});
  file_ = std::move(other.file_);
  values_ = std::exchange(other.values_, {});
  pending_ = std::exchange(other.pending_, {});
  failing_ = other.failing_;
  playerTold_ = other.playerTold_;
  notice_ = other.notice_;
  onSaveFailure_ = std::exchange(other.onSaveFailure_, {});
  return *this;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

PreferenceBatch& PreferenceBatch::Set(std::string_view key, int value) {
  Put(key, {.value = value});
  return *this;
}

PreferenceBatch& PreferenceBatch::Add(std::string_view key, int amount, int missingValue) {
  Put(key, {.value = amount, .add = true, .missingValue = missingValue});
  return *this;
}

void PreferenceBatch::Put(std::string_view key, const PreferenceChange& change) {
  Merge(changes_, key, change);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Commit(PreferenceBatch().Set(key, value));
}

void PreferenceStore::SetInts(std::span<const PreferenceEntry> entries) {
  PreferenceBatch batch;
  for (const auto& [key, value] : entries) batch.Set(key, value);
  Commit(batch);
}

void PreferenceStore::Commit(const PreferenceBatch& batch) {
  ++revision_;
  for (const auto& [key, change] : batch.changes()) {
    const auto known = values_.find(key);
    const std::optional<int> before =
        known != values_.end() ? std::optional<int>(known->second) : std::nullopt;
    values_.insert_or_assign(key, change.ApplyTo(before));
    if (!path_.empty()) Merge(pending_, key, change);
  }
  // Everything pending goes in one transaction, so a group is never split on disk.
  if (!path_.empty()) WritePending();
}

// With nothing pending this succeeds without touching the file, which also keeps a store without a
// path from trying to open one.
bool PreferenceStore::Flush() { return pending_.empty() || WritePending(); }

bool PreferenceStore::WritePending() {
  if (!file_) {
    // The folder may have become writable; what is on disk is already in memory.
    PreferenceValues onDisk;
    std::string error;
    file_ = OpenFile(path_, onDisk, error);
    if (!file_) {
      ReportFailure(error);
      return false;
    }
  }
  // The file's sums replace the ones made in memory: they are what is kept.
  if (!file_->Write(pending_, values_)) {
    ReportFailure(file_->Error());
    return false;
  }
  if (failing_) {
    Log::Info("Saved " + std::to_string(pending_.size()) + " pending preferences to " +
              path_.string());
  }
  pending_.clear();
  failing_ = false;
  return true;
}

void PreferenceStore::ReportFailure(const std::string& reason) {
  // Ten failed writes in a row log one error; a successful write clears the flag and lets the next
  // failure be logged.
  if (!failing_) {
    Log::Error("Cannot save preferences to " + path_.string() + " (" + reason +
               "); they are kept and saved as soon as the disk allows");
  }
  failing_ = true;
  TellPlayer();
}

void PreferenceStore::SetSaveFailureListener(SaveFailureListener listener) {
  onSaveFailure_ = std::move(listener);
  if (failing_) TellPlayer();
}

void PreferenceStore::TellPlayer() {
  if (playerTold_ || !onSaveFailure_) return;
  playerTold_ = true;
  onSaveFailure_(std::string(notice_));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

}  // namespace engine
