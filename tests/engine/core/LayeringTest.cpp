#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The project's own includes of every source file in a folder, as "file: header".
std::vector<std::string> ProjectIncludes(const fs::path& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream file(entry.path());
    std::string line;
    while (std::getline(file, line)) {
      const std::string directive = "#include \"";
      if (!line.starts_with(directive)) continue;
      const std::size_t end = line.find('"', directive.size());
      found.push_back(entry.path().filename().string() + ": " +
                      line.substr(directive.size(), end - directive.size()));
    }
  }
  return found;
}

// The ground floor of the engine knows nothing above it: services and the physics world are
// composed outside it.
TEST(LayeringTest, EngineCoreIncludesOnlyItself) {
  const fs::path core = fs::path(JETSKI_SOURCE_DIR) / "engine" / "core";
  const std::vector<std::string> includes = ProjectIncludes(core);
  ASSERT_FALSE(includes.empty());
  for (const std::string& include : includes) {
    const std::string header = include.substr(include.find(": ") + 2);
    EXPECT_TRUE(header.starts_with("engine/core/")) << include;
  }
}

}  // namespace
