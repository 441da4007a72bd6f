#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

// Keeps every analytics event on the device: one JSON line per event in the data folder's
// analytics file ({"event": name, "time": ISO-8601 UTC, "seq": n}, n counting this run's events
// from 1), a log line, and this run's recent event names in memory (at least the last
// kKeptEvents, so a long session does not grow). The file is bounded too: a line that would take
// it past kMaxFileBytes first moves it to kOldFileName (replacing the one there), so the folder
// holds at most twice that. Without a folder (or when the file cannot be written) the events go
// to the log only.
class LocalAnalyticsService final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kOldFileName = "analytics.jsonl.1";
  static constexpr std::size_t kKeptEvents = 1000;
  static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

  explicit LocalAnalyticsService(const std::optional<std::filesystem::path>& dataFolder,
                                 std::uintmax_t maxFileBytes = kMaxFileBytes);

  void ReportEvent(std::string_view name) override;

  // This run's most recent events, oldest first.
  const std::vector<std::string>& Events() const { return events_; }
  // Every event of this run, including those no longer kept.
  std::size_t eventCount() const { return count_; }

 private:
  void Append(std::string_view name);
  void Open();
  // Moves the full file aside and starts an empty one.
  void Rotate();

  std::filesystem::path path_;
  std::ofstream file_;
  std::uintmax_t maxFileBytes_;
  std::uintmax_t fileBytes_ = 0;
  std::vector<std::string> events_;
  std::size_t count_ = 0;
};

}  // namespace engine
