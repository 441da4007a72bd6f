#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace tools
