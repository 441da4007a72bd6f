/*
 * Passes named events straight through to the engine's analytics service.
 */
#include "game/services/AnalyticsService.h"

namespace game {

void AnalyticsService::ReportEvent(std::string_view name) { service_.ReportEvent(name); }

}  // namespace game
