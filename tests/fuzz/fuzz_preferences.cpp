// Arbitrary bytes as the preference file: the store must open, recover or refuse it, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/state/PreferenceStore.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("jetski-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / engine::PreferenceStore::kFileName;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    engine::PreferenceStore store = engine::PreferenceStore::Open(file);
    const int coins = store.GetInt("EarnedCoins", 0);
    store.SetInt("EarnedCoins", coins / 2);
    store.SetInt("LevelNo", 3);
  }
  // Whatever the file was, the store now holds what was written.
  engine::PreferenceStore reopened = engine::PreferenceStore::Open(file);
  if (reopened.IsPersistent() && reopened.GetInt("LevelNo", 1) != 3) __builtin_trap();
  return 0;
}
