#include "app/Application.h"

#include <filesystem>
#include <future>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "app/Allocator.h"
#include "app/DesktopFrontEnd.h"
#include "app/GameCommands.h"
#include "app/InputCommands.h"
#include "app/ScenarioRunner.h"
#include "engine/EngineComponents.h"
#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/RasterThreads.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/DriverWarmUp.h"
#include "engine/state/PreferenceStore.h"
#include "game/GameComponents.h"
#include "game/menu/FpsDisplay.h"
#include "game/menu/MainMenuController.h"
#include "game/race/GameController.h"
#include "game/replay/RacePlayer.h"
#include "game/replay/RaceStateHash.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayFolder.h"
#include "game/replay/ReplayViewer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Removes the saved progress (with its journal files), the analytics file and the kept races,
// so a run starts as on a new device, with no ghost of an earlier best.
void RemoveStoredData(const fs::path& folder) {
  const std::string prefs(engine::PreferenceStore::kFileName);
  bool removedAll = true;
  std::error_code replaysError;
  fs::remove_all(game::ReplaysFolder(folder), replaysError);
  if (replaysError) {
    engine::Log::Error("Cannot remove " + game::ReplaysFolder(folder).string() + ": " +
                       replaysError.message());
    removedAll = false;
  }
  for (const std::string& name : {prefs, prefs + "-wal", prefs + "-shm",
                                  std::string(engine::LocalAnalyticsService::kFileName),
                                  std::string(engine::LocalAnalyticsService::kOldFileName)}) {
    std::error_code ec;
    fs::remove(folder / name, ec);
    if (ec) {
      engine::Log::Error("Cannot remove " + (folder / name).string() + ": " + ec.message());
      removedAll = false;
    }
  }
  if (removedAll) {
    engine::Log::Info("Fresh data: removed saved progress and analytics in " + folder.string());
  } else {
    engine::Log::Error("Fresh data: could not remove all saved data in " + folder.string() +
                       "; this run may start with earlier progress");
  }
}

// Both promotion server addresses keep their paths on the given scheme, host and port.
void PointPromotionsAt(engine::AddressBook& addresses, const std::string& server) {
  for (const std::string_view name : {"PromoBaseAddress", "PromoServerRoot"}) {
    if (const auto moved = engine::ReplaceOrigin(addresses.Get(name), server)) {
      addresses.Set(name, *moved);
      engine::Log::Info(std::string(name) + " for this run: " + *moved);
    } else {
      engine::Log::Warning(std::string(name) +
                           " is not an http or https address; --promo-server "
                           "leaves it as it is");
    }
  }
}

fs::path AssetDir(const Options& options) { return options.assetDir.value_or(JETSKI_ASSET_DIR); }

// Where the run keeps its data: the folder, or nothing because it could not be made or because
// another game holds it (and this one only says so).
struct DataPlace {
  std::optional<fs::path> folder;
  bool busy = false;
};

engine::PreferenceStore OpenStore(const DataPlace& place) {
  if (place.folder)
    return engine::PreferenceStore::Open(*place.folder / engine::PreferenceStore::kFileName);
  return place.busy ? engine::PreferenceStore::InMemory() : engine::PreferenceStore::Unsaved();
}

// Every service but the platform: the stored data, physics, addresses and the web client.
engine::EngineServices MakeWorldServices(const Options& options, const DataPlace& place) {
  const std::optional<fs::path>& folder = place.folder;
  if (folder && options.freshData) RemoveStoredData(*folder);
  engine::EngineServices services;
  services.prefs = std::make_unique<engine::PreferenceStore>(OpenStore(place));
  services.analytics = std::make_unique<engine::LocalAnalyticsService>(folder);
  services.ads = std::make_unique<engine::LocalAdService>();
  services.physics = std::make_unique<engine::PhysicsWorld>();
  services.addresses = std::make_shared<engine::AddressBook>(
      engine::AddressBook::Load(AssetDir(options) / engine::AddressBook::kFileName));
  if (options.promoServer) PointPromotionsAt(*services.addresses, *options.promoServer);
  services.http = std::make_shared<engine::HttpClient>();
  services.dataFolder = folder;
  return services;
}

std::unique_ptr<engine::SdlPlatform> OpenWindow(const Options& options,
                                                engine::gl::DriverWarmUp& warmUp) {
  warmUp.AwaitDriverStart();  // the window starts the same driver
  engine::DesktopOptions desktop;
  desktop.fullscreen = options.fullscreen;
  desktop.width = options.windowWidth;
  desktop.height = options.windowHeight;
  return engine::SdlPlatform::Create(desktop);  // logs why when it cannot
}

engine::EngineServices MakeServices(const Options& options, const DataPlace& place,
                                    engine::gl::DriverWarmUp* warmUp) {
  // Opening the window is most of the start-up and waits mostly on the display and the GL
  // driver; the stored data (a database that may be created and synced) opens beside it.
  auto world = std::async(engine::kBesideLaunch,
                          [&options, &place] { return MakeWorldServices(options, place); });
  std::unique_ptr<engine::Platform> platform;
  if (warmUp != nullptr) platform = OpenWindow(options, *warmUp);  // a windowed run has one
  engine::EngineServices services = world.get();
  // Without a window the engine still needs a platform; Run() then refuses to play unseen.
  services.platform = std::move(platform);
  if (!services.platform) services.platform = std::make_unique<engine::HeadlessPlatform>();
  return services;
}

}  // namespace

Application::Application(Options options, std::ostream& out)
    : options_(std::move(options)),
      out_(out),
      programCache_(engine::ChooseProgramCacheFolder(engine::ReadDataFolderEnvironment())
                        .value_or(fs::path())),
      driverWarmUp_(options_.headless ? nullptr
                                      : std::make_unique<engine::gl::DriverWarmUp>(programCache_)),
      video_(options_.headless ? nullptr : std::make_unique<engine::SdlVideoStart>()),
      prebuild_(options_.headless ? nullptr : std::make_unique<RenderPrebuild>()) {
  DataPlace place{.folder = engine::ResolveDataFolder(options_.dataDir)};
  if (place.folder) {
    folderLock_ = engine::DataFolderLock::Take(*place.folder);
    if (folderLock_.state() == engine::DataFolderLock::State::Busy) {
      busyFolder_ = std::exchange(place.folder, std::nullopt);
      place.busy = true;
    }
  }
  const std::optional<fs::path>& folder = place.folder;
  engine_ = std::make_unique<engine::Engine>(MakeServices(options_, place, driverWarmUp_.get()),
                                             AssetDir(options_), options_.seed);
  engine::RegisterEngineComponents(engine_->registry());
  game::RegisterGameComponents(engine_->registry());
  engine_->SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
  game::FpsDisplay::shown = options_.fps;
  engine_->prefs().SetSaveFailureListener(
      [engine = engine_.get()](const std::string& message) { engine->ShowNotice(message); });
  if (auto* window = dynamic_cast<engine::SdlPlatform*>(&engine_->platform())) {
    std::optional<fs::path> screenshots;
    if (folder) screenshots = *folder / "screenshots";
    // The first scene is built on a worker while the renderer warms up, which keeps this thread
    // waiting on the driver; the warm-up touches nothing of the engine's but its renderer slot.
    auto scene = std::async(engine::kBesideLaunch, [this] {
      if (!busyFolder_) return engine_->LoadSceneNow(options_.scene);
      engine_->CreateEmptyScene();  // a stage for the notice alone
      return false;
    });
    // The menu opens under its splash, which needs only the UI: the rest of the warm-up goes on
    // beside its first frames.
    const auto warmUp = options_.scene == 0 ? engine::GlRenderer::WarmUp::BesideFirstFrames
                                            : engine::GlRenderer::WarmUp::BeforeFirstFrame;
    // The window's renderer loads the program the off-screen warm-up kept and draws once that
    // draw's machine code is in the driver's cache; its set-up and the UI's layout go on
    // meanwhile.
    driverWarmUp_->AwaitProgram();
    // Once the off-screen warm-up's draw is done its context is gone too, and the software
    // rasteriser's threads left are the window's own.
    auto beforeFirstDraw = [driverWarmUp = driverWarmUp_.get()] {
      driverWarmUp->AwaitFirstDraw();
      engine::SpreadRasterThreads();
    };
    desktop_ =
        std::make_unique<DesktopFrontEnd>(*engine_, *window, prebuild_->Take(), programCache_,
                                          screenshots, warmUp, std::move(beforeFirstDraw));
    firstSceneLoaded_ = scene.get();
    desktop_->Prepare();
  }
  if (options_.frameLog) frameLog_ = std::make_unique<FrameLog>(*options_.frameLog);
}

// The store writes what is pending as the engine goes, when there is no engine left to tell.
Application::~Application() { engine_->prefs().SetSaveFailureListener({}); }

int Application::Run() {
  if (const std::optional<int> failed = Start()) return *failed;
  const int result = options_.scenario ? RunScenario(*options_.scenario)
                     : options_.replay ? RunReplay(*options_.replay)
                                       : RunGame();
  if (options_.screenshot && desktop_) desktop_->SaveScreenshot(*options_.screenshot);
  return result;
}

std::optional<int> Application::Start() {
  if (busyFolder_) return RefuseBusyFolder();
  if (!options_.headless && engine_->platform().headless()) {
    engine::Log::Error(
        "No usable display: cannot open a window to play in. Start the game from a desktop "
        "session, or pass --headless to run without a window.");
    return kExitNoDisplay;
  }
  if (options_.screenshot && !desktop_)
    engine::Log::Warning("--screenshot needs a window; ignored");
  const bool loaded =
      firstSceneLoaded_ ? *firstSceneLoaded_ : engine_->LoadSceneNow(options_.scene);
  if (!loaded) {
    engine::Log::Error("Cannot start: scene " + std::to_string(options_.scene) + " did not load");
    return kExitFailure;
  }
  return std::nullopt;
}

bool Application::Frame() { return RunFrame(engine_->platform().FrameTime()); }

int Application::RunGame() {
  while (Frame()) {
  }
  return kExitOk;
}

int Application::RefuseBusyFolder() {
  const std::string message = engine::DataFolderLock::BusyMessage(*busyFolder_);
  engine::Log::Error(message);
  engine_->ShowNotice(message);
  if (desktop_) {
    while (!engine_->notice().empty() && RunFrame(engine_->platform().FrameTime())) {
    }
    if (options_.screenshot) desktop_->SaveScreenshot(*options_.screenshot);
  }
  return kExitDataFolderBusy;
}

int Application::RunScenario(const std::string& file) {
  ScenarioRunner runner(*engine_, out_, [this] { return RunFrame(ScenarioRunner::kFrameTime); });
  RegisterGameCommands(runner, *engine_);
  RegisterInputCommands(runner, *engine_);
  if (desktop_) {
    runner.RegisterCommand("screenshot", [this](std::span<const ScriptToken> args) -> std::string {
      if (args.size() != 1) return "usage: screenshot FILE";
      return desktop_->SaveScreenshot(args[0].text) ? "" : "the screenshot could not be written";
    });
  }
  return runner.RunFile(file) ? kExitOk : kExitFailure;
}

int Application::RunReplay(const std::string& file) {
  game::ReplayFile::Expectation expected;
  expected.gameVersion = game::GameVersion();
  std::optional<game::RaceReplay> replay = game::ReplayFile::Load(file, expected);
  if (!replay) {
    engine::Log::Error("Cannot play " + file + ": no usable replay there");
    return kExitFailure;
  }
  game::RacePlayer player(*engine_, std::move(*replay));
  player.Prepare();
  if (!engine_->LoadSceneNow(1)) return kExitFailure;
  const auto* race = engine_->scene()->FindObjectOfType<game::GameController>();
  if (race == nullptr || race->levelHash() != player.replay().levelHash) {
    engine::Log::Warning("Replay refused: " + file + ": recorded on other level data");
    return kExitFailure;
  }
  while (!player.finished() && RunFrame(engine_->platform().FrameTime())) {
  }
  if (!race->isCompleted() && !race->isFailed()) {
    engine::Log::Warning("Replay ended before its race did; race state hash: " +
                         game::RaceStateHash(*engine_->scene(), *race));
    return kExitFailure;
  }
  return kExitOk;
}

bool Application::RunFrame(double realFrameTime) {
  // The epsilon absorbs the rounding of summed frame times.
  if (options_.seconds && elapsed_ + 1e-9 >= *options_.seconds) return false;
  // The frame-rate cap waits before this point, so the log counts only the frame's own work.
  const FrameLog::Clock::time_point start = FrameLog::Clock::now();
  if (!engine_->platform().PollEvents(engine_->input())) return false;
  if (desktop_) desktop_->BeforeFrame(viewer_ == nullptr);
  RunGameFrame(realFrameTime);
  const FrameLog::Clock::time_point end = FrameLog::Clock::now();
  if (frameLog_) frameLog_->Record(start, end);
  if (desktop_) desktop_->AfterFrame(end - start);
  if (!startUpMemoryReturned_) {
    // The start-up's workers are done; the first frame, on screen now, did not wait for this.
    ReturnFreedMemory();
    startUpMemoryReturned_ = true;
  }
  engine_->platform().PaceFrame();
  elapsed_ += realFrameTime;
  return true;
}

void Application::RunGameFrame(double realFrameTime) {
  if (!viewer_) {
    engine_->RunFrame(realFrameTime);
  } else {
    viewer_->Frame(realFrameTime);
    if (viewer_->closed()) {
      const bool backOnEndPanel = viewer_->backOnEndPanel();
      viewer_.reset();
      if (!backOnEndPanel) {
        game::MainMenuController::isLS = true;  // straight to the menu, no splash
        engine_->LoadSceneNow(0);
      }
    }
  }
  if (std::optional<game::ReplayViewerRequest> request = game::TakeReplayViewerRequest()) {
    viewer_.reset();
    viewer_ = std::make_unique<game::ReplayViewer>(*engine_, std::move(request->replay),
                                                   std::move(request->panel));
  }
}

std::variant<Options, int> ReadCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                           std::ostream& err) {
  TuneAllocator();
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
  return parsed.options;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::variant<Options, int> read = ReadCommandLine(args, out, err);
  if (const int* answered = std::get_if<int>(&read)) return *answered;
  return Application(std::get<Options>(std::move(read)), out).Run();
}

}  // namespace app
