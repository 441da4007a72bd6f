#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopFrontEnd.h"
#include "app/FrameLog.h"
#include "app/RenderPrebuild.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {
class Engine;
class SdlVideoStart;
}  // namespace engine

namespace engine::gl {
class DriverWarmUp;
}  // namespace engine::gl

namespace game {
class ReplayViewer;
}  // namespace game

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;    // a scene did not load, or a scenario failed
inline constexpr int kExitUsage = 2;      // the command line was not understood
inline constexpr int kExitNoDisplay = 3;  // no window could be opened and --headless was not given
inline constexpr int kExitDataFolderBusy = 4;  // another running game holds the data folder

// The game as one program: the engine with its services and scenes, built from the options,
// and the frame loop that runs it.
class Application {
 public:
  Application(Options options, std::ostream& out);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Loads the start scene, then runs the scenario, or frames until the time is up or the
  // player quits. Returns the exit code.
  int Run();
  // For a host that runs the frames itself: Start() loads the start scene and gives the exit
  // code when the game cannot run; then each Frame() runs one, until it returns false.
  std::optional<int> Start();
  bool Frame();

  engine::Engine& engine() { return *engine_; }

 private:
  int RunGame();
  // Says that another game holds the data folder, on screen for a while when there is one.
  int RefuseBusyFolder();
  int RunScenario(const std::string& file);
  int RunReplay(const std::string& file);
  // One frame; false once the run should end.
  bool RunFrame(double realFrameTime);
  // The game's frame, or the replay viewer's while it is open.
  void RunGameFrame(double realFrameTime);

  Options options_;
  std::ostream& out_;
  engine::DataFolderLock folderLock_;
  std::optional<std::filesystem::path> busyFolder_;  // held by another game: this one stops
  std::filesystem::path programCache_;  // where linked programs are kept; empty: nowhere
  // Before the window and every other worker: it draws what the window's first frame draws,
  // in a context of its own, while the window is made. A headless run draws nothing.
  std::unique_ptr<engine::gl::DriverWarmUp> driverWarmUp_;
  // Before every worker thread but the one above; a headless run has no window.
  std::unique_ptr<engine::SdlVideoStart> video_;
  // First of the workers, so that it starts before the window opens; a headless run draws nothing.
  std::unique_ptr<RenderPrebuild> prebuild_;
  std::unique_ptr<engine::Engine> engine_;
  // After the engine: it is torn down first, while the window it draws into still exists.
  std::unique_ptr<DesktopFrontEnd> desktop_;
  // While the player watches a replay it runs the frames; torn down before the engine.
  std::unique_ptr<game::ReplayViewer> viewer_;
  std::unique_ptr<FrameLog> frameLog_;
  std::optional<bool> firstSceneLoaded_;  // when it was built beside the window's set-up
  double elapsed_ = 0.0;
  bool startUpMemoryReturned_ = false;  // what the start-up's workers freed, after the first frame
};

// The options to run with, or the exit code once --help or --version is answered or a
// command-line error reported (usage, exit 2).
std::variant<Options, int> ReadCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                           std::ostream& err);
// The executable: the command line, then the game.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
