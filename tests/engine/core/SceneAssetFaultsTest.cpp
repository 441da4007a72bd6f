// Damaged and hostile scene and prefab files, written at test time into an asset folder of
// their own: each fault is named against the file and place it is in, and none costs unbounded
// time or memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/state/TestFiles.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// An asset folder of its own and an engine reading from it.
class Assets {
 public:
  Assets() : engine_(EngineServices::ForTests(), folder_.Path()) {
    engine_.registry().Register<Holder>();
    fs::create_directories(folder_.Path() / "prefabs");
  }
  fs::path Path(const std::string& name) const { return folder_.Path() / name; }
  void Write(const std::string& name, const std::string& text) const {
    test_support::WriteFileBytes(Path(name), text);
  }
  // Loads scene.json; the error text, empty when it loaded.
  std::string Load() {
    SceneLoader& loader = engine_.loader();
    return loader.LoadScene(engine_.CreateEmptyScene(), Path("scene.json")) ? ""
                                                                            : loader.lastError();
  }
  Engine& engine() { return engine_; }

 private:
  test_support::TempDir folder_;
  Engine engine_;
};

// One buoy instance under a course object.
constexpr const char* kCourse =
    R"({"objects": [{"name": "Course", "children": [{"prefab": "prefabs/buoy.json"}]}]})";

std::string Buoy(const std::string& rest) {
  return R"({"object": {"name": "Buoy", )" + rest + "}}";
}

TEST(SceneAssetFaultsTest, AFaultInAPrefabIsNamedAgainstThePrefabAndItsPlace) {
  struct Case {
    std::string prefab;
    std::string error;
    bool fullPath;  // file faults name the file as opened, build faults as the scene names it
  };
  const std::vector<Case> cases = {
      {Buoy(R"("components": [{"type": "Holder", "fields": {"speed": 1e400}}])"),
       "prefabs/buoy.json: line 1, column 87: not valid JSON: number overflow parsing '1e400'",
       true},
      {Buoy(R"("components": [{"type": "Holder", "fields": {"count": "x"}}])"),
       "prefabs/buoy.json at /object/components/0/fields/count: Course/Buoy: Holder.count: "
       "expected an integer, found \"x\"",
       false},
      {Buoy(R"("tag": 5)"), "prefabs/buoy.json at /object/tag: Course/Buoy.tag: expected a text",
       false},
      {Buoy(R"("components": [{"type": "Holder", "enabled": "yes"}])"),
       "prefabs/buoy.json at /object/components/0: Course/Buoy: Holder.enabled: expected true or "
       "false",
       false},
      {Buoy(R"("components": [{"type": 7}])"),
       "prefabs/buoy.json at /object/components/0: Course/Buoy: a component needs a type", false},
      {Buoy(R"("components": [{"type": "Holder", "fields": {"actions": [{"target": "@.",
          "component": 3, "operation": "Add"}]}}])"),
       "prefabs/buoy.json at /object/components/0/fields/actions: Course/Buoy: Holder.actions: "
       "expected a component name, found 3",
       false},
      {R"({"thing": 1})", "prefabs/buoy.json: a prefab file holds {\"object\": {...}}", false},
  };
  for (const Case& c : cases) {
    Assets assets;
    assets.Write("scene.json", kCourse);
    assets.Write("prefabs/buoy.json", c.prefab);
    EXPECT_EQ(assets.Load(), c.fullPath ? assets.Path(c.error).string() : c.error) << c.prefab;
  }
}

TEST(SceneAssetFaultsTest, AFaultInAnInstanceIsNamedAgainstTheSceneThatHoldsIt) {
  Assets assets;
  assets.Write("prefabs/buoy.json", Buoy(R"("components": [{"type": "Holder"}])"));
  assets.Write("scene.json", R"({"objects": [{"name": "Course", "children": [
    {"prefab": "prefabs/buoy.json", "overrides": {"Holder.count": "x"}}]}]})");
  EXPECT_EQ(assets.Load(), assets.Path("scene.json").string() +
                               " at /objects/0/children/0/overrides/Holder.count: Course/Buoy: "
                               "Holder.count: expected an integer, found \"x\"");
}

TEST(SceneAssetFaultsTest, AFifoOrADeviceInPlaceOfASceneOrPrefabIsRefusedAtOnce) {
  Assets assets;
  ASSERT_EQ(::mkfifo(assets.Path("scene.json").c_str(), 0600), 0);
  EXPECT_EQ(assets.Load(), assets.Path("scene.json").string() + ": is not a regular file");
  fs::remove(assets.Path("scene.json"));
  assets.Write("scene.json", kCourse);
  fs::create_symlink("/dev/zero", assets.Path("prefabs/buoy.json"));
  EXPECT_EQ(assets.Load(), assets.Path("prefabs/buoy.json").string() + ": is not a regular file");
}

// The data segment of this process may grow by at most the bytes given; past that an
// allocation fails.
void LimitDataGrowth(rlim_t bytes) {
  std::ifstream status("/proc/self/status");
  std::string line;
  rlim_t used = 0;
  while (std::getline(status, line)) {
    if (line.starts_with("VmData:")) used = std::stoull(line.substr(7)) * 1024;
  }
  const rlimit limit{used + bytes, RLIM_INFINITY};
  ::setrlimit(RLIMIT_DATA, &limit);
}

// Loads the scene in a child process held to the budget: 0 when it was refused with the error
// expected, 2 for another outcome, 3 when memory ran out.
[[noreturn]] void LoadWithin(Assets& assets, rlim_t budget, const std::string& expected) {
  LimitDataGrowth(budget);
  try {
    const std::string error = assets.Load();
    std::_Exit(error.find(expected) != std::string::npos ? 0 : 2);
  } catch (const std::bad_alloc&) {
    std::_Exit(3);
  }
}

TEST(SceneAssetFaultsTest, AHostileFourMegabytePrefabInstancedManyTimesIsRefusedWithin200MB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own bookkeeping would count against the budget";
#endif
  constexpr std::size_t kFourMegabytes = std::size_t{4} << 20;
  constexpr int kInstances = 92;
  std::string padding = R"({"object": {"name": "Buoy", "padding": [0)";
  while (padding.size() < kFourMegabytes) padding += ",0";
  padding += "]}}";
  std::string crowd = R"({"object": {"name": "Buoy", "children": [{"name": "L"})";
  while (crowd.size() < kFourMegabytes) crowd += R"(,{"name": "L"})";
  crowd += "]}}";
  std::string course = R"({"objects": [{"name": "Course", "children": [)";
  for (int i = 0; i < kInstances; ++i) {
    course += std::string(i > 0 ? "," : "") + R"({"prefab": "prefabs/buoy.json"})";
  }
  course += "]}]}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {padding, "prefabs/buoy.json at /object: Course/Buoy: unknown key padding"},
      {crowd, ": L: more than 20000 objects"},
  };
  for (const auto& [prefab, expected] : cases) {
    Assets assets;
    assets.Write("prefabs/buoy.json", prefab);
    assets.Write("scene.json", course);
    EXPECT_EXIT(LoadWithin(assets, rlim_t{200} << 20, expected), ::testing::ExitedWithCode(0), "")
        << expected;
  }
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  std::printf("peak RSS of a loading child: %ld MB\n", usage.ru_maxrss / 1024);
}

}  // namespace
}  // namespace engine::test
