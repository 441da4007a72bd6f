// Scenario scripts on the real menu and race scenes. A script runs at most 20 s of frames.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/GameCommands.h"
#include "app/ScenarioRunner.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto engine = fuzz::MakeEngine();
  if (!engine->LoadSceneNow(0)) return 0;
  int frames = 0;
  std::ostringstream report;
  app::ScenarioRunner runner(*engine, report, [&] {
    engine->RunFrame(app::ScenarioRunner::kFrameTime);
    return ++frames < 20 * 60;
  });
  app::RegisterGameCommands(runner, *engine);
  // Screenshots would write files wherever the script says; real-time waits only sleep.
  runner.RegisterCommand("screenshot", [](std::span<const app::ScriptToken>) {
    return std::string("no screenshots while fuzzing");
  });
  runner.RegisterCommand("wait-real", [](std::span<const app::ScriptToken>) {
    return std::string("no real-time waits while fuzzing");
  });
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  runner.Run(script);
  return 0;
}
