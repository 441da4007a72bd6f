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
// from 1), a log line, and this run's event names in memory. Without a folder (or when the file
// cannot be written) the events stay in memory and the log.
class LocalAnalyticsService final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit LocalAnalyticsService(const std::optional<std::filesystem::path>& dataFolder);

  void ReportEvent(std::string_view name) override;

  const std::vector<std::string>& Events() const { return events_; }

 private:
  void Append(std::string_view name);

  std::filesystem::path path_;
  std::ofstream file_;
  std::vector<std::string> events_;
};

}  // namespace engine
