#pragma once

#include <string_view>

#include "engine/platform/AnalyticsService.h"

namespace game {

// The game's handle on the analytics service: named events, no parameters, nothing read back.
class AnalyticsService {
 public:
  explicit AnalyticsService(engine::AnalyticsService& service) : service_(service) {}

  void ReportEvent(std::string_view name);

 private:
  engine::AnalyticsService& service_;
};

}  // namespace game
