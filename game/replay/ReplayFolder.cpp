/*
 * Names the replay files of each level and loads the best one. Saving and loading both build their
 * paths here, so the two sides agree on where a run lives.
 */
#include "game/replay/ReplayFolder.h"

#include <string>

#include "game/replay/ReplayFile.h"

namespace game {
namespace {
std::filesystem::path RunPath(const std::filesystem::path& dataFolder, int level,
                              const char* which) {
  // Level 3 with "best" gives replays/level3-best.jsr under the data folder.
  return ReplaysFolder(dataFolder) / ("level" + std::to_string(level) + "-" + which + ".jsr");
}
}  // namespace

std::filesystem::path ReplaysFolder(const std::filesystem::path& dataFolder) {
  return dataFolder / "replays";
}

std::filesystem::path LastReplayPath(const std::filesystem::path& dataFolder, int level) {
  return RunPath(dataFolder, level, "last");
}

std::filesystem::path BestReplayPath(const std::filesystem::path& dataFolder, int level) {
  return RunPath(dataFolder, level, "best");
}

std::optional<RaceReplay> LoadBestRun(const std::filesystem::path& dataFolder, int level,
                                      std::uint64_t levelHash) {
  // All three expectations are set, so a file copied from another level is refused despite its
  // name.
  ReplayFile::Expectation expected;
  expected.gameVersion = GameVersion();
  expected.level = level;
  expected.levelHash = levelHash;
  return ReplayFile::Load(BestReplayPath(dataFolder, level), expected);
}

}  // namespace game
