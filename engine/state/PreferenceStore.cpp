#include "engine/state/PreferenceStore.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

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
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  }
  return aside;
}

// Moves the file and its WAL companions aside together, so they can still be examined.
// Returns where the file went, or nullopt with the reason added to `error`.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = AsidePath(file);
  for (std::string_view suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, suffix);
    std::error_code ec;
    if (suffix.empty() || fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      error += "; cannot move " + from.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

std::unique_ptr<PreferenceFile> OpenFile(const fs::path& path, PreferenceValues& values) {
  auto file = std::make_unique<PreferenceFile>();
  PreferenceFile::Status status = file->Open(path, values);
  std::string error = file->Error();
  if (status == PreferenceFile::Status::Unusable) {
    file.reset();  // closes the connection before the file moves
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
    Log::Error("Cannot use preference file " + path.string() + " (" + error +
               "); preferences are kept in memory for this run only");
    values.clear();
    return nullptr;
  }
  return file;
}

}  // namespace

PreferenceStore PreferenceStore::Open(const fs::path& file) {
  PreferenceStore store;
  store.path_ = file;
  store.file_ = OpenFile(file, store.values_);
  return store;
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  ++revision_;
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(key, value);
  }
  // On failure the value stays in memory so the run carries on; the next write tries again.
  if (file_ && !file_->Write(key, value)) {
    Log::Error("Cannot save preference \"" + std::string(key) + "\" to " + path_.string() + " (" +
               file_->Error() + ")");
  }
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

}  // namespace engine
