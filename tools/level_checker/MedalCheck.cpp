/*
 * Suggests medal times from an autopilot run and judges the times a level already holds. Both
 * functions work on plain numbers, race times in milliseconds and limits in seconds, and keep no
 * state. The judging does not compare against the derived times, so hand-tuned values pass as long
 * as they obey the rules.
 */
#include "tools/level_checker/MedalCheck.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

constexpr double kStepMs = 500.0;
constexpr double kGoldOver = 1.08;
constexpr double kBronzeOver = 1.35;
constexpr int kInsideLimitMs = 500;

int UpToStep(double ms) { return static_cast<int>(std::ceil(ms / kStepMs) * kStepMs); }
int DownToStep(double ms) { return static_cast<int>(std::floor(ms / kStepMs) * kStepMs); }
int NearestStep(double ms) { return static_cast<int>(std::round(ms / kStepMs) * kStepMs); }

std::string Seconds(int ms) { return game::FormatSeconds(ms) + " s"; }

}  // namespace

// Example: 50100 ms with a limit of 60 s. Gold is 54108 rounded up to 54500. Bronze would be 67635
// but is capped at 59500, and silver is their middle, 57000.
game::MedalTimes DeriveMedals(int autopilotMs, int timeLimitSeconds) {
  game::MedalTimes times;
  times.gold = UpToStep(autopilotMs * kGoldOver);
  // Rounding down after taking the minimum keeps bronze from creeping back over the cap.
  times.bronze =
      DownToStep(std::min(autopilotMs * kBronzeOver, timeLimitSeconds * 1000.0 - kInsideLimitMs));
  times.silver = NearestStep((times.gold + times.bronze) / 2.0);
  return times;
}

std::vector<std::string> MedalProblems(const game::MedalTimes& times, int autopilotMs,
                                       int timeLimitSeconds) {
  // A level with no times at all gets one message instead of a list of follow-on complaints.
  if (times.gold <= 0 && times.silver <= 0 && times.bronze <= 0) return {"no medal times"};
  std::vector<std::string> problems;
  if (!times.set()) problems.emplace_back("a medal time is missing");
  // The comparison is strict, so two equal medal times also count as out of order.
  if (!(times.gold < times.silver && times.silver < times.bronze)) {
    problems.push_back("medal times out of order: gold " + Seconds(times.gold) + ", silver " +
                       Seconds(times.silver) + ", bronze " + Seconds(times.bronze));
  }
  // A bronze exactly on the limit passes: 60000 ms is allowed for 60 s.
  if (times.bronze > timeLimitSeconds * 1000) {
    problems.push_back("bronze " + Seconds(times.bronze) + " is over the time limit of " +
                       std::to_string(timeLimitSeconds) + " s");
  }
  // Without a winning time there is nothing to measure gold against, so the two messages exclude
  // each other. A gold equal to the autopilot's time is accepted.
  if (autopilotMs <= 0) {
    problems.emplace_back("the autopilot did not win on the recommended jet ski");
  } else if (times.gold < autopilotMs) {
    problems.push_back("gold " + Seconds(times.gold) + " is faster than the autopilot's " +
                       Seconds(autopilotMs) + " on the recommended jet ski");
  }
  return problems;
}

}  // namespace tools
