#pragma once

#include <string>
#include <vector>

#include "game/race/RaceTimes.h"

namespace tools {

// Medal times for a level from the autopilot's race time on its recommended jet ski, on whole
// half seconds: gold 8 % slower than the autopilot (room for changes to the handling), bronze
// 35 % slower but half a second inside the time limit, silver half way between.
game::MedalTimes DeriveMedals(int autopilotMs, int timeLimitSeconds);

// What is wrong with a level's medal times: missing, out of order, a bronze past the time
// limit, or a gold faster than the autopilot manages. Empty when they hold.
std::vector<std::string> MedalProblems(const game::MedalTimes& times, int autopilotMs,
                                       int timeLimitSeconds);

}  // namespace tools
