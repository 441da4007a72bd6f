/*
 * Drives one current scene through its frames and replaces it on request. RunFrame takes the
 * elapsed time, lets AdvanceClocks fill the accumulator that RunPhysicsSteps drains, runs the
 * component hooks and due routines, draws, and finishes in EndFrame, where a pending scene load is
 * carried out. LoadSceneFile tears down the old scene and reseeds the simulation's random numbers
 * before it builds the new one.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {
// Summed frame times can end a rounding error short of a full step; this slack runs that step now
// instead of a frame later.
constexpr double kStepEpsilon = 1e-9;
constexpr double kNoticeSeconds = 8.0;
// Screen units from the top left; long notices wrap within the screen's width.
constexpr float kNoticeMargin = 16.0F;
constexpr float kNoticeTextHeight = 24.0F;
}  // namespace

Engine::Engine(EngineServices services, std::filesystem::path assetDir, std::uint32_t seed)
    : services_(std::move(services)),
      assetDir_(std::move(assetDir)),
      seeds_(seed),
      random_(seed),
      visualRandom_(seed ^ 0x9e3779b9U),
      loader_(std::make_unique<SceneLoader>(*this)) {}

// Unloading in the body lets the scene's hooks run while the services, scheduler and other members
// still exist.
Engine::~Engine() { UnloadScene(); }

void Engine::UnloadScene() {
  if (scene_) scene_->TearDown();
  scene_.reset();
  scheduler_.Clear();
}

Scene& Engine::CreateEmptyScene() {
  UnloadScene();
  scene_ = std::make_unique<Scene>(*this, -1, "Empty");
  return *scene_;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildScenes_.size()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return false;
  }
  if (LoadSceneFile(assetDir_ / buildScenes_[static_cast<std::size_t>(buildIndex)], buildIndex)) {
    return true;
  }
  // An empty scene is a dead end for the player: the first scene is the way back.
  if (buildIndex != 0 && LoadSceneFile(assetDir_ / buildScenes_.front(), 0)) {
    ShowNotice("Scene " + std::to_string(buildIndex) +
               " could not be loaded: " + loader_->lastError());
  }
  // False even when the first scene was loaded instead: the result speaks only for the requested
  // one.
  return false;
}

bool Engine::LoadSceneFile(const std::filesystem::path& file, int buildIndex) {
  UnloadScene();
  // The argument of value_or is evaluated even when a seed was set, so seeds_ advances on each
  // load and a forced seed does not shift the seeds of later scenes.
  sceneSeed_ = nextSceneSeed_.value_or(static_cast<std::uint32_t>(seeds_.RangeInt(0, 0x7fffffff)));
  nextSceneSeed_.reset();
  random_.Seed(sceneSeed_);
  scene_ = std::make_unique<Scene>(*this, buildIndex, file.stem().string());
  if (!loader_->LoadScene(*scene_, file)) {
    // What was built goes; an empty scene without a build index stays, so nothing reports the
    // failed scene as loaded.
    scene_->TearDown();
    scene_ = std::make_unique<Scene>(*this, -1, "Empty");
    return false;
  }
  Log::Info("Scene loaded: " + file.filename().string());
  return true;
}

void Engine::RunFrame(double realFrameTime) {
  inFrame_ = true;
  // The tap gets both by reference and may change them, so it runs before the clocks use the time.
  if (frameTap_ != nullptr) frameTap_->BeforeFrame(input_, realFrameTime);
  AdvanceClocks(realFrameTime);
  // Answers that came in since the last frame reach their routines in this one.
  services_.http->Poll();
  // Start comes before a component's first step as well as its first frame.
  lifecycle_.RunStarts();
  RunPhysicsSteps();
  lifecycle_.RunStarts();
  lifecycle_.RunUpdates();
  scheduler_.RunDueInvokes();
  scheduler_.ResumeDueRoutines();
  lifecycle_.RunLateUpdates();
  RenderFrame();
  EndFrame();
  inFrame_ = false;
}

void Engine::RenderFrame(const std::function<void(Overlay&)>& extra) {
  if (renderer_ == nullptr || !scene_) return;
  renderer_->Render(*scene_);
  lifecycle_.RunOnGUI(renderer_->overlay());
  if (extra) extra(renderer_->overlay());
  DrawNotice(renderer_->overlay());
  renderer_->Present();
}

void Engine::ShowNotice(std::string text) {
  Log::Warning("Notice: " + text);
  notice_ = std::move(text);
  noticeUntil_ = time_.realtimeSinceStartup + kNoticeSeconds;
}

std::string_view Engine::notice() const {
  return time_.realtimeSinceStartup < noticeUntil_ ? std::string_view(notice_) : std::string_view();
}

void Engine::DrawNotice(Overlay& overlay) {
  if (notice().empty()) return;
  overlay.Label(kNoticeMargin, kNoticeMargin,
                std::max(overlay.Width() - 2.0F * kNoticeMargin, 1.0F), kNoticeTextHeight, notice_);
}

void Engine::AdvanceClocks(double realFrameTime) {
  // Negative time becomes zero and a long stall is cut short, which also bounds the physics steps
  // to catch up on at a given time scale.
  const double real = std::clamp(realFrameTime, 0.0, Time::kMaxRealFrameTime);
  const double scaled = real * time_.timeScale;
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.deltaTime = static_cast<float>(scaled);
  time_.realtimeSinceStartup += real;
  time_.time += scaled;
  time_.fixedAccumulator += scaled;
  ++time_.frameCount;
}

void Engine::RunPhysicsSteps() {
  const float frameDelta = time_.deltaTime;
  // With a step of 0.02 and 0.05 accumulated, two steps would run and 0.01 would wait for the next
  // frame. Meanwhile deltaTime holds the fixed step, for hooks that read it.
  while (time_.fixedAccumulator + kStepEpsilon >= Time::kFixedStep) {
    time_.fixedAccumulator -= Time::kFixedStep;
    time_.deltaTime = static_cast<float>(Time::kFixedStep);
    lifecycle_.RunFixedUpdates();
    services_.physics->Step(static_cast<float>(Time::kFixedStep));
    services_.physics->DispatchReports();
    ++time_.stepCount;
  }
  time_.deltaTime = frameDelta;
}

void Engine::EndFrame() {
  input_.EndFrame();
  if (scene_) scene_->FlushDestroyed();
  lifecycle_.Compact();
  if (pendingLoad_) {
    const int index = *pendingLoad_;
    // Cleared before the load, so a LoadScene call made while the new scene is built stays pending
    // for the next frame's end.
    pendingLoad_.reset();
    LoadSceneNow(index);
    if (renderer_ != nullptr && scene_) renderer_->Prepare(*scene_);
  }
}

}  // namespace engine
