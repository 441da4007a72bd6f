#include "app/Application.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/GameCommands.h"
#include "app/ScenarioRunner.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/state/PreferenceStore.h"
#include "game/GameComponents.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Removes the saved progress (with its journal files) and the analytics file, so a run starts
// as on a new device.
void RemoveStoredData(const fs::path& folder) {
  const std::string prefs(engine::PreferenceStore::kFileName);
  for (const std::string& name : {prefs, prefs + "-wal", prefs + "-shm",
                                  std::string(engine::LocalAnalyticsService::kFileName)}) {
    std::error_code ec;
    fs::remove(folder / name, ec);
    if (ec) engine::Log::Warning("Cannot remove " + (folder / name).string() + ": " + ec.message());
  }
  engine::Log::Info("Fresh data: removed saved progress and analytics in " + folder.string());
}

engine::EngineServices MakeServices(const Options& options) {
  const std::optional<fs::path> folder = engine::ResolveDataFolder(options.dataDir);
  if (folder && options.freshData) RemoveStoredData(*folder);
  engine::EngineServices services;
  services.prefs = std::make_unique<engine::PreferenceStore>(
      folder ? engine::PreferenceStore::Open(*folder / engine::PreferenceStore::kFileName)
             : engine::PreferenceStore::InMemory());
  services.analytics = std::make_unique<engine::LocalAnalyticsService>(folder);
  services.ads = std::make_unique<engine::LocalAdService>();
  if (!options.headless) {
    engine::Log::Info("The game window arrives in a later build; running headless");
  }
  services.platform = std::make_unique<engine::HeadlessPlatform>();
  return services;
}

}  // namespace

Application::Application(Options options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
  engine_ = std::make_unique<engine::Engine>(
      MakeServices(options_), options_.assetDir.value_or(JETSKI_ASSET_DIR), options_.seed);
  engine::RegisterEngineComponents(engine_->registry());
  game::RegisterGameComponents(engine_->registry());
  engine_->SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
}

Application::~Application() = default;

int Application::Run() {
  if (options_.screenshot) engine::Log::Warning("--screenshot needs a window; ignored");
  if (!engine_->LoadSceneNow(options_.scene)) {
    engine::Log::Error("Cannot start: scene " + std::to_string(options_.scene) + " did not load");
    return kExitFailure;
  }
  if (options_.scenario) {
    ScenarioRunner runner(*engine_, out_, [this] { return RunFrame(ScenarioRunner::kFrameTime); });
    RegisterGameCommands(runner, *engine_);
    return runner.RunFile(*options_.scenario) ? kExitOk : kExitFailure;
  }
  while (RunFrame(engine_->platform().FrameTime())) {
  }
  return kExitOk;
}

bool Application::RunFrame(double realFrameTime) {
  // The epsilon absorbs the rounding of summed frame times.
  if (options_.seconds && elapsed_ + 1e-9 >= *options_.seconds) return false;
  if (!engine_->platform().PollEvents(engine_->input())) return false;
  engine_->RunFrame(realFrameTime);
  elapsed_ += realFrameTime;
  return true;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << "jetski: " << parsed.error << "\n\n" << UsageText();
    return kExitUsage;
  }
  if (parsed.options.help) {
    out << UsageText();
    return kExitOk;
  }
  if (parsed.options.version) {
    out << "Jet Ski Stunt Racing " << JETSKI_VERSION << '\n';
    return kExitOk;
  }
  return Application(parsed.options, out).Run();
}

}  // namespace app
