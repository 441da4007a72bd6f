// Drives every level with the autopilot on every jet ski and prints the results as a table,
// then each level's medal times beside the ones its recommended run suggests. Exits non-zero
// when a level cannot be won with the jet ski it recommends or its medal times do not hold.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/level_checker/LevelChecker.h"
#include "tools/level_checker/MedalCheck.h"

int main(int argc, char** argv) {
  engine::Log::SetStderrEnabled(false);
  int firstLevel = 1;
  int lastLevel = 15;
  if (argc == 2) firstLevel = lastLevel = std::atoi(argv[1]);
  if (firstLevel < 1 || lastLevel > 15) {
    std::fprintf(stderr, "usage: level_checker [level 1..15]\n");
    return 2;
  }
  tools::LevelChecker checker(JETSKI_ASSET_DIR);
  std::vector<tools::LevelRun> runs;
  std::vector<tools::LevelRun> recommendedRuns;
  std::vector<std::string> failures;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (int jetSki = 1; jetSki <= 3; ++jetSki) {
      runs.push_back(checker.Run(level, jetSki));
      const tools::LevelRun& run = runs.back();
      if (run.jetSki != run.recommended) continue;
      recommendedRuns.push_back(run);
      if (!run.completed) {
        failures.push_back("level " + std::to_string(level) +
                           " cannot be won with its recommended jet ski");
      }
      for (const std::string& problem :
           tools::MedalProblems(run.medals, run.raceTimeMs, run.timeLimit)) {
        failures.push_back("level " + std::to_string(level) + ": " + problem);
      }
    }
  }
  std::fputs(tools::FormatTable(runs).c_str(), stdout);
  std::fputs("\n", stdout);
  std::fputs(tools::FormatMedalTable(recommendedRuns).c_str(), stdout);
  for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
  return failures.empty() ? 0 : 1;
}
