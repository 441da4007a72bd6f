#pragma once

#include <filesystem>
#include <optional>

#include "game/replay/RaceReplay.h"

namespace game {

// Where a level's runs are kept in the data folder: replays/level<N>-last.jsr (the last
// finished race) and replays/level<N>-best.jsr (the best won one).
std::filesystem::path ReplaysFolder(const std::filesystem::path& dataFolder);
std::filesystem::path LastReplayPath(const std::filesystem::path& dataFolder, int level);
std::filesystem::path BestReplayPath(const std::filesystem::path& dataFolder, int level);

// The best run of a level, when one was kept by this game version for this level data; a
// refused file is logged once and gives nullopt.
std::optional<RaceReplay> LoadBestRun(const std::filesystem::path& dataFolder, int level,
                                      std::uint64_t levelHash);

}  // namespace game
