#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class RenderSurface;

// Counts from the last frame.
struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int particles = 0;
  int shadows = 0;
  int pictures = 0;  // camera pictures drawn
  int uiItems = 0;
  int glyphs = 0;
};

// Draws the scene with OpenGL 3.3 core (shaders kept to the OpenGL ES 3.0 subset). Per frame:
// cameras with a target texture into their render textures, then the screen camera, the speed
// blur, the UI canvas fitted to the surface, and the overlay's labels. Every program is drawn
// once off-screen before the first frame that uses it, so no visible frame waits for the driver.
// The finished frame stays readable until the next one, for screenshots and pixel checks. Needs the
// surface's GL context current for its whole life.
class GlRenderer final : public FrameRenderer {
 public:
  // Builds its assets itself, during its set-up.
  explicit GlRenderer(RenderSurface& surface, RendererOptions options = {});
  // Takes assets another thread is building; the set-up waits for them only once its programs
  // are built, when it first needs them. Programs are kept in and loaded from programCache (see
  // RendererOptions).
  // Before the first frame, or the UI's first program alone then (texts and plain squares) and
  // the rest over the next frames, from the second, which draw only the UI until it is done
  // (for a first scene that opens under a splash).
  enum class WarmUp { BeforeFirstFrame, BesideFirstFrames };
  // beforeFirstDraw, when given, is called once before the renderer first draws anything.
  GlRenderer(RenderSurface& surface, std::future<std::unique_ptr<RenderAssets>> assets,
             std::filesystem::path programCache = {}, WarmUp warmUp = WarmUp::BeforeFirstFrame,
             std::function<void()> beforeFirstDraw = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the shaders could not be built; such a renderer draws nothing.
  bool ready() const;

  // Takes effect from the next frame; high is the default.
  void SetQuality(RenderQuality quality);
  RenderQuality quality() const;

  // Uploads what the scene's UI draws with (font tiers, pictures) ahead of its first frame,
  // which would otherwise wait for that, and once the warm-up is over draws that frame once
  // unseen: the driver then builds any state a frame of this scene meets first.
  void Prepare(Scene& scene) override;
  void Render(Scene& scene) override;
  Overlay& overlay() override;
  void Present() override;

  // The last presented frame as RGBA8, top row first (drawn once more off-screen for it).
  bool ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const;
  // Writes the last presented frame as PNG; false (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
