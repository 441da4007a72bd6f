// Drives every level with the autopilot on every jet ski and prints the results as a table.
// Exits non-zero when a level cannot be won with the jet ski it recommends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/level_checker/LevelChecker.h"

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
  std::vector<int> unwinnable;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (int jetSki = 1; jetSki <= 3; ++jetSki) {
      runs.push_back(checker.Run(level, jetSki));
      const tools::LevelRun& run = runs.back();
      if (run.jetSki == run.recommended && !run.completed) unwinnable.push_back(level);
    }
  }
  std::fputs(tools::FormatTable(runs).c_str(), stdout);
  for (int level : unwinnable) {
    std::printf("level %d cannot be won with its recommended jet ski\n", level);
  }
  return unwinnable.empty() ? 0 : 1;
}
