/*
 * Counts each reported event, keeps its name in memory, logs it and, while the file is open,
 * appends it as one JSON line. The open stream doubles as the switch for file output: once it is
 * closed by a failure, later reports skip the file. The byte count is tracked here to decide when
 * to rotate, so every append must add to it.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "2026-11-01T12:34:56.789Z"
std::string IsoUtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[24];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(millis));
  return text;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(const std::optional<std::filesystem::path>& dataFolder,
                                             std::uintmax_t maxFileBytes)
    : maxFileBytes_(maxFileBytes) {
  if (!dataFolder) return;
  path_ = *dataFolder / kFileName;
  Open();
}

void LocalAnalyticsService::Open() {
  file_.open(path_, std::ios::app);
  if (!file_) {
    Log::Error("Cannot open analytics file " + path_.string() + "; events are kept in memory only");
    return;
  }
  std::error_code ec;
  // Appending continues a file from an earlier run, so its present size counts towards the limit.
  fileBytes_ = std::filesystem::file_size(path_, ec);
  if (ec) fileBytes_ = 0;
}

void LocalAnalyticsService::Rotate() {
  file_.close();
  const std::filesystem::path old = path_.parent_path() / kOldFileName;
  std::error_code ec;
  std::filesystem::rename(path_, old, ec);
  if (ec) {
    Log::Error("Cannot move analytics file " + path_.string() + " to " + old.string() + " (" +
               ec.message() + "); further events are kept in memory only");
    return;
  }
  Log::Info("Analytics file reached " + std::to_string(maxFileBytes_) + " bytes; moved it to " +
            old.string());
  Open();
}

void LocalAnalyticsService::ReportEvent(std::string_view name) {
  ++count_;
  // Dropping the older half at once keeps the cost per event constant.
  if (events_.size() >= 2 * kKeptEvents) {
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kKeptEvents));
  }
  events_.emplace_back(name);
  Log::Info("Analytics event: " + std::string(name));
  if (file_.is_open()) Append(name);
}

void LocalAnalyticsService::Append(std::string_view name) {
  const nlohmann::ordered_json record = {{"event", name}, {"time", IsoUtcNow()}, {"seq", count_}};
  // Names are the game's own texts, but a broken UTF-8 byte must not throw out of a report.
  const std::string line =
      record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // An empty file is never rotated, so a single line longer than the limit is still written. With
  // a limit of 100, 80 bytes present and a 30-byte line, 110 exceeds it and the file moves first.
  if (fileBytes_ > 0 && fileBytes_ + line.size() > maxFileBytes_) {
    Rotate();
    if (!file_.is_open()) return;
  }
  file_ << line;
  // Flushing per event hands the line to the system at once and lets the check below see a failed
  // write.
  file_.flush();
  fileBytes_ += line.size();
  if (!file_) {
    Log::Error("Cannot write analytics file " + path_.string() +
               "; further events are kept in memory only");
    file_.close();
  }
}

}  // namespace engine
