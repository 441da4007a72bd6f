#pragma once

#include <string_view>

namespace engine {

// An analytics service: named events, nothing read back.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void ReportEvent(std::string_view name) = 0;
};

}  // namespace engine
