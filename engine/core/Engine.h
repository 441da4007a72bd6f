#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FramePoll.h"
#include "engine/core/FrameTap.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/PhysicsStep.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class AddressBook;
class AdService;
class AnalyticsService;
class FrameRenderer;
class HttpClient;
class Overlay;
class PhysicsWorld;
class Platform;
class PreferenceStore;
class Scene;
class SceneLoader;

// The services an engine runs with, composed by the application; tests pass in-memory ones.
// The core never sees their types: each pointer keeps the deleter of the type it was made with,
// which is why they are shared pointers, though the engine is their only owner.
struct EngineServices {
  std::shared_ptr<Platform> platform;
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<AdService> ads;
  std::shared_ptr<AnalyticsService> analytics;
  // Named store, privacy and server addresses.
  std::shared_ptr<AddressBook> addresses;
  // Always a PhysicsWorld; the frame loop needs only its step.
  std::shared_ptr<PhysicsStep> physics;
  // Always an HttpClient; the frame loop needs only its poll.
  std::shared_ptr<FramePoll> http;
  // The player's data folder; none keeps everything in memory.
  std::optional<std::filesystem::path> dataFolder;
  // Headless, in-memory services (composed outside the core).
  static EngineServices ForTests();
};

// Owns the current scene and runs the frame loop.
class Engine {
 public:
  Engine(EngineServices services, std::filesystem::path assetDir, std::uint32_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0.0 ? 0.0 : scale; }
  Lifecycle& lifecycle() { return lifecycle_; }
  Scheduler& scheduler() { return scheduler_; }
  ComponentRegistry& registry() { return registry_; }
  SceneLoader& loader() { return *loader_; }
  Input& input() { return input_; }
  // The simulation's random numbers. Each scene load restarts them from a seed of their own,
  // drawn from the run's seed, so that a replay of one scene needs only that seed.
  Random& random() { return random_; }
  std::uint32_t sceneSeed() const { return sceneSeed_; }
  // The seed the next scene load starts the simulation's numbers from, once.
  void SetNextSceneSeed(std::uint32_t seed) { nextSceneSeed_ = seed; }
  // Random numbers for what only shows (particles, hints, camera moves): drawing them never
  // shifts the simulation's.
  Random& visualRandom() { return visualRandom_; }
  const std::optional<std::filesystem::path>& dataFolder() const { return services_.dataFolder; }

  // At most one tap sees each frame's input first (a recorder or a replay); nullptr for none.
  void SetFrameTap(FrameTap* tap) { frameTap_ = tap; }
  FrameTap* frameTap() const { return frameTap_; }
  bool replaying() const { return frameTap_ != nullptr && frameTap_->replaying(); }
  // Between the start and the end of RunFrame.
  bool inFrame() const { return inFrame_; }
  // A template only so that the cast is compiled where the world's type is known.
  template <class World = PhysicsWorld>
  World& physics() {
    return static_cast<World&>(*services_.physics);
  }
  Platform& platform() { return *services_.platform; }
  PreferenceStore& prefs() { return *services_.prefs; }
  AdService& ads() { return *services_.ads; }
  AnalyticsService& analytics() { return *services_.analytics; }
  AddressBook& addresses() { return *services_.addresses; }
  template <class Client = HttpClient>
  Client& http() {
    return static_cast<Client&>(*services_.http);
  }
  const std::filesystem::path& assetDir() const { return assetDir_; }

  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  FrameRenderer* renderer() const { return renderer_; }

  // Scene files by build index, relative to the asset folder.
  void SetBuildScenes(std::vector<std::string> files) { buildScenes_ = std::move(files); }
  // Loads at the end of the current frame.
  void LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }
  // Tears down the current scene and builds the new one at once; false (logged) on failure.
  bool LoadSceneNow(int buildIndex);
  bool LoadSceneFile(const std::filesystem::path& file, int buildIndex = -1);
  // An empty scene, for tests that build their objects in code.
  Scene& CreateEmptyScene();
  Scene* scene() const { return scene_.get(); }
  std::optional<int> pendingLoad() const { return pendingLoad_; }

  // One frame, given the real time elapsed since the previous one.
  void RunFrame(double realFrameTime);
  // Draws the scene as it stands, with the overlay and anything `extra` adds to it, and advances
  // nothing: a paused replay still shows. Nothing without a renderer.
  void RenderFrame(const std::function<void(Overlay&)>& extra = {});

  // A line for the player, drawn over every scene for a few seconds of real time.
  void ShowNotice(std::string text);
  // The notice on screen now, or "".
  std::string_view notice() const;

 private:
  // Runs the old scene's on-disable and destruction hooks, then drops it and its routines.
  void UnloadScene();
  void AdvanceClocks(double realFrameTime);
  void RunPhysicsSteps();
  void EndFrame();
  void DrawNotice(Overlay& overlay);

  EngineServices services_;
  std::filesystem::path assetDir_;
  Time time_;
  Lifecycle lifecycle_;
  Scheduler scheduler_{time_};
  ComponentRegistry registry_;
  Input input_;
  Random seeds_;
  Random random_;
  Random visualRandom_;
  std::uint32_t sceneSeed_ = 0;
  std::optional<std::uint32_t> nextSceneSeed_;
  FrameTap* frameTap_ = nullptr;
  bool inFrame_ = false;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Scene> scene_;
  FrameRenderer* renderer_ = nullptr;
  std::vector<std::string> buildScenes_;
  std::optional<int> pendingLoad_;
  std::string notice_;
  double noticeUntil_ = 0.0;  // real time since start
};

}  // namespace engine
