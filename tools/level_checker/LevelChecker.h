#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/race/RaceTimes.h"

namespace tools {

// The outcome of one level driven by the autopilot on one jet ski.
struct LevelRun {
  int level = 0;
  int jetSki = 0;
  bool completed = false;
  std::string result;  // "completed", or the failure reason
  double timeUsed = 0.0;
  int timeLimit = 0;
  int stuntsDone = 0;
  int stuntsDemanded = 0;
  int checkpointsTaken = 0;
  int checkpointsTotal = 0;
  int recommended = 0;
  int raceTimeMs = 0;  // START to the last checkpoint of a won race, as the game keeps it
  game::MedalTimes medals;

  double margin() const { return timeLimit > 0 ? (timeLimit - timeUsed) / timeLimit : 0.0; }
};

// Runs the real race scene headless with the autopilot.
class LevelChecker {
 public:
  explicit LevelChecker(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}
  LevelRun Run(int level, int jetSki) const;

 private:
  std::filesystem::path assetDir_;
};

std::string FormatTable(const std::vector<LevelRun>& runs);
// One row per level from its run on the recommended jet ski: the medal times it holds, the
// ones derived from that run, and what is wrong with them.
std::string FormatMedalTable(const std::vector<LevelRun>& recommendedRuns);

}  // namespace tools
