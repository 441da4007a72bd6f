/*
 * Chooses the folders for data and for cached programs from an optional override and three
 * environment variables. The two Choose functions only compute paths from the values they are
 * given, while ResolveDataFolder reads the environment, creates the data folder and logs the
 * outcome. An empty optional means that no folder is available.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ReadVariable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes an empty string, because a std::string must not be built from a null
  // pointer.
  return value != nullptr ? value : "";
}

}  // namespace

DataFolderEnvironment ReadDataFolderEnvironment() {
  return {.xdgDataHome = ReadVariable("XDG_DATA_HOME"),
          .home = ReadVariable("HOME"),
          .xdgCacheHome = ReadVariable("XDG_CACHE_HOME")};
}

std::optional<std::filesystem::path> ChooseDataFolder(const std::optional<std::string>& overrideDir,
                                                      const DataFolderEnvironment& environment) {
  // The override wins unchecked, even when empty; ResolveDataFolder turns an empty path away.
  if (overrideDir) return std::filesystem::path(*overrideDir);
  const std::filesystem::path xdgDataHome(environment.xdgDataHome);
  // An empty or relative value fails this test and falls through to HOME: "data" with HOME=/home/u
  // gives kDataFolderName under /home/u/.local/share.
  if (xdgDataHome.is_absolute()) return xdgDataHome / kDataFolderName;
  if (!environment.home.empty()) {
    return std::filesystem::path(environment.home) / ".local" / "share" / kDataFolderName;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ChooseProgramCacheFolder(
    const DataFolderEnvironment& environment) {
  constexpr std::string_view kPrograms = "shaders";
  const std::filesystem::path xdgCacheHome(environment.xdgCacheHome);
  if (xdgCacheHome.is_absolute()) return xdgCacheHome / kDataFolderName / kPrograms;
  if (!environment.home.empty()) {
    return std::filesystem::path(environment.home) / ".cache" / kDataFolderName / kPrograms;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::string>& overrideDir) {
  std::optional<std::filesystem::path> folder =
      ChooseDataFolder(overrideDir, ReadDataFolderEnvironment());
  if (!folder) {
    Log::Error("No data folder: neither HOME nor XDG_DATA_HOME is set and no --data-dir was given");
    return std::nullopt;
  }
  if (folder->empty()) {
    Log::Error("No data folder: the folder given is an empty path");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  // The second call runs only if creation succeeded, and it overwrites ec; the message thus
  // carries the system's reason when there is one.
  if (ec || !std::filesystem::is_directory(*folder, ec)) {
    Log::Error("Cannot create data folder " + folder->string() + " (" +
               (ec ? ec.message() : "not a directory") + ")");
    return std::nullopt;
  }
  Log::Info("Data folder: " + folder->string());
  return folder;
}

}  // namespace engine
