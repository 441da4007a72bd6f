#pragma once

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
// kKeptEvents, so a long session does not grow). Without a folder (or when the file cannot be
// written) the events go to the log only.
class LocalAnalyticsService final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::size_t kKeptEvents = 1000;

  explicit LocalAnalyticsService(const std::optional<std::filesystem::path>& dataFolder);

  void ReportEvent(std::string_view name) override;

  // This run's most recent events, oldest first.
  const std::vector<std::string>& Events() const { return events_; }
  // Every event of this run, including those no longer kept.
  std::size_t eventCount() const { return count_; }

 private:
  void Append(std::string_view name);

  std::filesystem::path path_;
  std::ofstream file_;
  std::vector<std::string> events_;
  std::size_t count_ = 0;
};

}  // namespace engine
