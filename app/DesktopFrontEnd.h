#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>

#include "app/AutoQuality.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
class AudioMixer;
class Engine;
class GlRenderer;
class SdlAudioBackend;
class SdlPlatform;
}  // namespace engine

namespace app {

// What a window adds to a run: drawing, sound, pointer routing to the UI and screenshots.
class DesktopFrontEnd {
 public:
  // The renderer waits for renderAssets when it first needs them, keeps its programs in
  // programCache (empty: none kept) and calls beforeFirstDraw (when given) before it first
  // draws. F12 saves into screenshotFolder (made when first needed); without one it saves
  // nothing.
  DesktopFrontEnd(engine::Engine& engine, engine::SdlPlatform& window,
                  std::future<std::unique_ptr<engine::RenderAssets>> renderAssets,
                  std::filesystem::path programCache,
                  std::optional<std::filesystem::path> screenshotFolder,
                  engine::GlRenderer::WarmUp warmUp = engine::GlRenderer::WarmUp::BeforeFirstFrame,
                  std::function<void()> beforeFirstDraw = {});
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Before the first frame of the engine's scene: what its UI draws with, uploaded.
  void Prepare();
  // Before the frame runs: the graphics choice, pointer events to the UI, and the screenshot key.
  // `sceneInput` false keeps the player's pointer off the scene's controls (a replay plays).
  void BeforeFrame(bool sceneInput = true);
  // After the frame ran: the mixer follows the scene's sound sources (once the device is open).
  // After each frame, with the frame's work time.
  void AfterFrame(std::chrono::steady_clock::duration work);
  // The last presented frame as PNG; false (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  // The next unused numbered file in the folder, so earlier runs' pictures are kept.
  static std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder);

 private:
  void SaveKeyScreenshot() const;
  void ApplyQuality();

  engine::Engine& engine_;
  std::future<std::unique_ptr<engine::SdlAudioBackend>> audioOpening_;  // until it is taken
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<engine::SdlAudioBackend> audioDevice_;
  std::unique_ptr<engine::AudioMixer> mixer_;
  engine::UiEventSystem ui_;
  AutoQuality autoQuality_;
  std::optional<std::filesystem::path> screenshotFolder_;
  int screenshots_ = 0;
  std::uint64_t qualityRevision_ = std::numeric_limits<std::uint64_t>::max();  // none read yet
};

}  // namespace app
