#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kDataFolderName = "jetski-stunt-racing";

// The environment variables that place the data folder; an empty text means unset.
struct DataFolderEnvironment {
  std::string xdgDataHome;
  std::string home;
  std::string xdgCacheHome;
};

DataFolderEnvironment ReadDataFolderEnvironment();

// Where the player's data lives: the override if given, else $XDG_DATA_HOME/<game>/ (only when
// absolute, as the XDG rules ask), else $HOME/.local/share/<game>/. Nullopt when none is known.
std::optional<std::filesystem::path> ChooseDataFolder(const std::optional<std::string>& overrideDir,
                                                      const DataFolderEnvironment& environment);

// Where linked shader programs are kept between runs, which anyone may delete:
// $XDG_CACHE_HOME/<game>/shaders/ (only when absolute), else $HOME/.cache/<game>/shaders/.
// Nullopt when none is known.
std::optional<std::filesystem::path> ChooseProgramCacheFolder(
    const DataFolderEnvironment& environment);

// Chooses the folder from the process environment and creates it. Nullopt (with an error line in
// the log) when it cannot be made; the caller then keeps its data in memory.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::string>& overrideDir);

}  // namespace engine
