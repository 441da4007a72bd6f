#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/PictureSize.h"
#include "engine/render/PngFile.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlSceneView.h"
#include "engine/render/gl/GlUiPainter.h"
#include "engine/render/gl/Shaders.h"

namespace engine {
namespace {
constexpr float kNoBlur = 0.002F;
constexpr int kMaxErrorReports = 20;

// llvmpipe builds a shader for each shape of the textures it samples, a side a power of two or
// not among it, so a warm-up target takes after the frames' target (and its half, the blur's)
// in that while staying small.
int WarmUpLength(int length) {
  if (std::has_single_bit(static_cast<unsigned>(length))) return 16;
  return std::has_single_bit(static_cast<unsigned>(length / 2)) ? 17 : 12;  // halves 8 and 6
}

// Overlay labels arrive in screen units; the painter works in drawable pixels.
class OverlayLabels final : public Overlay {
 public:
  OverlayLabels(gl::UiPainter& painter, RenderSurface& surface)
      : painter_(painter), surface_(surface) {}
  void Label(float x, float y, float width, float height, std::string_view text) override {
    const float sx = static_cast<float>(surface_.DrawableWidth()) /
                     static_cast<float>(std::max(surface_.ScreenWidth(), 1));
    const float sy = static_cast<float>(surface_.DrawableHeight()) /
                     static_cast<float>(std::max(surface_.ScreenHeight(), 1));
    painter_.AddLabel(x * sx, y * sy, width * sx, height * sy, text);
  }
  float Width() const override { return static_cast<float>(surface_.ScreenWidth()); }
  float Height() const override { return static_cast<float>(surface_.ScreenHeight()); }

 private:
  gl::UiPainter& painter_;
  RenderSurface& surface_;
};

void LogPrograms(const gl::ProgramCache& cache, std::chrono::steady_clock::duration took) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
  std::string line = "Renderer: programs ready in " + std::to_string(ms) + " ms";
  if (cache.enabled()) {
    line += " (" + std::to_string(cache.loaded()) + " from the cache, " +
            std::to_string(cache.stored()) + " built and kept)";
  }
  Log::Info(line);
}
}  // namespace

// What draws the 3D picture and brings it to the screen: everything but the UI.
struct ScenePasses {
  ScenePasses(gl::Resources& resources, gl::ProgramCache& programs)
      : view(resources, programs),
        blur(programs, "radial blur", gl::shaders::kFullScreenVertex,
             gl::shaders::kRadialBlurFragment),
        composite(programs, "blur composite", gl::shaders::kFullScreenVertex,
                  gl::shaders::kBlurCompositeFragment),
        copy(programs, "copy", gl::shaders::kFullScreenVertex, gl::shaders::kCopyFragment) {}
  bool valid() const { return view.valid() && blur.valid() && composite.valid() && copy.valid(); }

  gl::SceneView view;
  gl::Program blur;
  gl::Program composite;
  gl::Program copy;
};

// The warm-up after the first frame's program: the UI's full programs built and drawn with its
// basic textures, the scene's programs built, then drawn in their states, then the UI with
// every other texture kind, then the frame's copies and targets. Each step is one frame's
// worth when they go beside the frames.
enum class WarmUpStep {
  BuildUiPrograms,
  BuildScenePrograms,
  DrawScenePrograms,
  DrawUiTextures,
  DrawCopies,
  Done
};

struct GlRenderer::Impl {
  RenderSurface& surface;
  std::future<std::unique_ptr<RenderAssets>> pendingAssets;  // until the warm-up takes them
  gl::ProgramCache programs;
  gl::Resources resources;
  std::unique_ptr<ScenePasses> passes;  // from the warm-up's first step
  std::vector<std::uint8_t> clouds;     // until the scene's programs take them
  std::map<std::string, RenderAssets::Mesh, std::less<>> meshes;  // until then too
  WarmUpStep nextStep = WarmUpStep::BuildUiPrograms;
  std::vector<std::pair<GLuint, bool>> uiTextures;  // for the UI's warm-up, drawn from the back
  WarmUpStep afterUiTextures = WarmUpStep::Done;
  std::array<gl::RenderTarget, 4> pictures{gl::RenderTarget{false}, gl::RenderTarget{false},
                                           gl::RenderTarget{false}, gl::RenderTarget{false}};
  const Scene* warmingScene = nullptr;  // the one scene whose frames may go without a 3D picture
  int warmingBuildIndex = -2;
  gl::UiPainter painter;
  OverlayLabels labels{painter, surface};
  GLuint emptyVao = 0;
  gl::RenderTarget sceneTarget;
  gl::RenderTarget blurTarget{false};     // half the scene's size
  gl::RenderTarget captureTarget{false};  // made on the first read-back of a frame
  RenderQueue queue;
  UiDrawList uiList;
  RenderStats stats;
  RenderQuality quality = RenderQuality::High;
  int windowWidth = 0;
  int windowHeight = 0;
  float lastBlur = 0.0F;  // of the frame on screen, to draw it again for a read-back
  bool frameDrawn = false;
  bool presented = false;
  const Scene* lastScene = nullptr;
  int lastBuildIndex = -2;
  int errorReports = 0;
  int pictureTurn = 0;                    // which camera pictures this frame draws
  std::function<void()> beforeFirstDraw;  // until the first draw

  Impl(RenderSurface& s, std::future<std::unique_ptr<RenderAssets>> assets,
       std::filesystem::path programCache)
      : surface(s),
        pendingAssets(std::move(assets)),
        programs(std::move(programCache)),
        painter(resources, programs) {
    glGenVertexArrays(1, &emptyVao);
  }
  ~Impl() {
    glDeleteVertexArrays(1, &emptyVao);
    sceneTarget.Release();
    blurTarget.Release();
    captureTarget.Release();
  }

  void BeforeDrawing() {
    if (beforeFirstDraw) std::exchange(beforeFirstDraw, nullptr)();
  }

  bool high() const { return quality == RenderQuality::High; }
  bool warm() const { return nextStep == WarmUpStep::Done; }
  // The 3D picture can be drawn: the warm-up is over and its programs built.
  bool drawsScene() const { return warm() && passes != nullptr && passes->valid(); }

  // The scene's side for a side of the window.
  int SceneLength(int windowLength) const {
    return std::max(1, static_cast<int>(static_cast<float>(windowLength) * SceneScale(quality)));
  }

  void SizeTargets(int width, int height) {
    sceneTarget.Resize(SceneLength(width), SceneLength(height));
    windowWidth = width;
    windowHeight = height;
  }

  // A picture shows only what its camera drew in this frame: a target no camera drew (its
  // picture left out at low quality, its camera gone with the last scene) is let go. A picture
  // is drawn at the size the UI shows it at (uiList is this frame's), and every second frame,
  // two pictures taking turns: 30 pictures a second read as smooth in a small inset, and the
  // pictures were as much of a frame's work on two cores as the main view. A new scene, a new
  // target or a resized one draws at once.
  void DrawTextureCameras(double time, bool everyPicture) {
    const float pixelsPerUnit =
        CanvasViewport::Fit(static_cast<float>(windowWidth), static_cast<float>(windowHeight))
            .scale;
    int turn = pictureTurn;
    for (const Camera* camera : queue.textureCameras) {
      if (camera->highQualityOnly && !high()) continue;
      // Nothing shows it (the HUD hides for the action camera's moment, which turns to face
      // the whole field): its target goes, and the first frame that shows it again draws it.
      if (!PictureShown(uiList.items(), camera->targetTexture)) continue;
      PictureSize size{RenderTexture::kDefaultSize, RenderTexture::kDefaultSize};
      for (const RenderTexture* texture : queue.renderTextures) {
        if (texture->name != camera->targetTexture) continue;
        size = {std::clamp(texture->width, 16, 2048), std::clamp(texture->height, 16, 2048)};
      }
      size = ShownPictureSize(uiList.items(), camera->targetTexture, size, pixelsPerUnit);
      size = {std::max(size.width, 16), std::max(size.height, 16)};
      const bool due = everyPicture || turn++ % 2 == 0;
      if (!due && resources.KeepTarget(camera->targetTexture, size.width, size.height)) continue;
      resources.Target(camera->targetTexture, size.width, size.height).Bind();
      passes->view.Draw(queue, *camera, size.width, size.height, time, stats);
      ++stats.pictures;
    }
    ++pictureTurn;
    resources.ReleaseUndrawnTargets();
  }

  float BlurStrength(const Scene& scene) {
    // A speed blur belongs to the scene that set it; a new scene starts sharp.
    if (&scene != lastScene || scene.buildIndex() != lastBuildIndex)
      RadialBlur::SetGlobalStrength(0.0F);
    lastScene = &scene;
    lastBuildIndex = scene.buildIndex();
    return high() ? std::clamp(RadialBlur::GlobalStrength(), 0.0F, 1.0F) : 0.0F;
  }

  // A full-screen pass into the bound target, with the fixed-function parts switched off.
  void FullScreen(const gl::Program& program, GLuint texture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.Use();
    gl::SetUniform(program.Uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
  }

  // The finished picture is drawn straight into the window (or, for a read-back, the capture
  // target): the UI goes over the scene's copy there, which saves a full-screen target and one
  // more copy per frame.
  void BindFinal(const gl::RenderTarget* capture) const {
    if (capture != nullptr) {
      capture->Bind();
      return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
  }

  // The scene into the final picture: a plain copy (scaled up at low quality), or the blur drawn
  // at half resolution and laid over the sharp scene in the same pass that copies it.
  void FinishScene(float strength, const gl::RenderTarget* capture = nullptr) {
    if (!drawsScene()) {  // a frame of the UI alone, over black
      BindFinal(capture);
      glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    const gl::Program& blur = passes->blur;
    const gl::Program& composite = passes->composite;
    if (strength <= kNoBlur) {
      BindFinal(capture);
      FullScreen(passes->copy, sceneTarget.color);
      return;
    }
    blurTarget.Resize(std::max(1, sceneTarget.width / 2), std::max(1, sceneTarget.height / 2));
    blurTarget.Bind();
    blur.Use();
    gl::SetUniform(blur.Uniform("uStrength"), strength);
    FullScreen(blur, sceneTarget.color);
    BindFinal(capture);
    // Where the streak is long, which at speed is nearly all of the picture, the blur shows
    // alone: a plain scaled copy of it there, and the composite's two reads only in the centre.
    const std::optional<PixelRect> centre = SharpCentre(strength, windowWidth, windowHeight);
    if (centre) {
      FullScreen(passes->copy, blurTarget.color);
      glEnable(GL_SCISSOR_TEST);
      glScissor(centre->x, centre->y, centre->width, centre->height);
    }
    composite.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blurTarget.color);
    gl::SetUniform(composite.Uniform("uBlur"), 1);
    gl::SetUniform(composite.Uniform("uStrength"), strength);
    gl::SetUniform(composite.Uniform("uPixels"), static_cast<float>(windowHeight));
    FullScreen(composite, sceneTarget.color);
    glDisable(GL_SCISSOR_TEST);
  }

  // The frame on screen, drawn again off-screen from the pictures it was made of (they stay
  // until the next frame): the window's own buffers are not readable once swapped.
  const gl::RenderTarget& DrawCapture() {
    captureTarget.Resize(windowWidth, windowHeight);
    FinishScene(lastBlur, &captureTarget);
    painter.Redraw();
    return captureTarget;
  }

  // The textures uploaded: with the painter's first program, all a first frame of the UI alone
  // needs. The meshes go up with the scene's programs.
  void TakeAssets() {
    const std::unique_ptr<RenderAssets> assets = pendingAssets.get();
    resources.PreloadTextures(std::move(assets->textures));
    meshes = std::move(assets->meshes);
    painter.SetFonts({std::move(assets->regular), std::move(assets->bold)});
    clouds = std::move(assets->clouds);
  }

  // The targets at the window's size, so that a frame does not make them, and cleared with the
  // window, so that it does not find their memory new either.
  void ClearTargets() {
    SizeTargets(std::max(surface.DrawableWidth(), 1), std::max(surface.DrawableHeight(), 1));
    sceneTarget.Bind();
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    BindFinal(nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
  }

  // One step of the scene's warm-up: every program drawn once in each blend, depth and stencil
  // state and vertex layout it is used with, the blur and the copies included, so that no frame
  // with a 3D picture waits for the driver to build one.
  void StepWarmUp() {
    BeforeDrawing();
    switch (nextStep) {
      case WarmUpStep::BuildUiPrograms: {
        constexpr int kSize = 16;
        SizeTargets(kSize, kSize);
        BindFinal(nullptr);  // the window, whose format is the one the frames use
        painter.WarmUpFlat(kSize, kSize);
        if (!painter.valid()) {
          Log::Error("Renderer: the UI's shaders failed to build; nothing more will be drawn");
          nextStep = WarmUpStep::Done;
          return;
        }
        uiTextures = painter.BasicTextureKinds();
        afterUiTextures = WarmUpStep::BuildScenePrograms;
        nextStep = WarmUpStep::DrawUiTextures;
        return;
      }
      case WarmUpStep::BuildScenePrograms: {
        resources.PreloadMeshes(std::move(meshes));
        meshes = {};
        const auto start = std::chrono::steady_clock::now();
        passes = std::make_unique<ScenePasses>(resources, programs);
        LogPrograms(programs, std::chrono::steady_clock::now() - start);
        if (!passes->valid()) {
          Log::Error("Renderer: shaders failed to build; only the UI will be drawn");
          nextStep = WarmUpStep::Done;
          return;
        }
        passes->view.SetClouds(clouds);
        passes->view.SetHalfParticles(!high());
        clouds = {};
        nextStep = WarmUpStep::DrawScenePrograms;
        return;
      }
      case WarmUpStep::DrawScenePrograms: {
        constexpr int kSize = 16;
        SizeTargets(kSize, kSize);
        sceneTarget.Bind();
        if (passes->view.WarmUpNext(kSize)) return;
        // Small pictures stand for cameras' textures, a side a power of two or not.
        pictures[0].Resize(kSize, kSize);
        constexpr int kOddSize = 12;
        pictures[1].Resize(kSize, kOddSize);
        pictures[2].Resize(kOddSize, kSize);
        pictures[3].Resize(kOddSize, kOddSize);
        const std::array<GLuint, 4> colors = {pictures[0].color, pictures[1].color,
                                              pictures[2].color, pictures[3].color};
        uiTextures = painter.OtherTextureKinds(colors);
        afterUiTextures = WarmUpStep::DrawCopies;
        nextStep = WarmUpStep::DrawUiTextures;
        return;
      }
      case WarmUpStep::DrawUiTextures: {
        constexpr int kSize = 16;
        SizeTargets(kSize, kSize);
        BindFinal(nullptr);
        if (!uiTextures.empty()) {
          painter.WarmUpTexture(kSize, kSize, uiTextures.back().first, uiTextures.back().second);
          uiTextures.pop_back();
          return;
        }
        for (gl::RenderTarget& picture : pictures) picture.Release();
        painter.UseFullPrograms();  // warm in the states a UI frame meets first
        nextStep = afterUiTextures;
        break;
      }
      case WarmUpStep::DrawCopies: {
        const int width = std::max(surface.DrawableWidth(), 1);
        const int height = std::max(surface.DrawableHeight(), 1);
        nextStep = WarmUpStep::Done;  // the copies below draw as they would in a frame
        sceneTarget.Resize(WarmUpLength(SceneLength(width)), WarmUpLength(SceneLength(height)));
        BindFinal(nullptr);
        {
          const gl::FreshCopy blur(passes->blur), composite(passes->composite);
          const gl::FreshCopy copy(passes->copy);  // the blur's scaled copy around the centre
          FinishScene(0.5F);
        }
        {
          const gl::FreshCopy copy(passes->copy);
          FinishScene(0.0F);
        }
        FinishScene(0.5F);  // the next frame draws over all this
        FinishScene(0.0F);
        break;
      }
      case WarmUpStep::Done:
        return;
    }
    ClearTargets();
  }

  // The scene's frame drawn once where nothing shows it: the window's back buffer, which the
  // next frame covers whole, with the UI laid out by the caller drawn over it.
  void Rehearse(Scene& scene) {
    BeforeDrawing();
    RenderStats unseen;
    queue.Collect(scene);
    const double time = scene.engine().time().time;
    DrawTextureCameras(time, true);
    sceneTarget.Bind();
    if (queue.screenCamera != nullptr) {
      passes->view.Draw(queue, *queue.screenCamera, sceneTarget.width, sceneTarget.height, time,
                        unseen);
    }
    BindFinal(nullptr);
    FullScreen(passes->copy, sceneTarget.color);
    painter.Flush();
    glFinish();
  }

  void FinishWarmUp() {
    while (!warm()) StepWarmUp();
  }

  // The first scene asked about is the one whose frames the warm-up goes beside.
  bool IsWarmingScene(const Scene& scene) {
    if (warmingScene == nullptr) {
      warmingScene = &scene;
      warmingBuildIndex = scene.buildIndex();
    }
    return &scene == warmingScene && scene.buildIndex() == warmingBuildIndex;
  }

  // Beside the frames, a few milliseconds a frame of the scene the renderer started with (at
  // least a step), from its second frame: the first is the splash's first picture, which waits
  // for nothing more. Any other scene needs its 3D picture from its first frame, so it finishes
  // the warm-up at once.
  void AdvanceWarmUp(const Scene& scene) {
    if (warm()) return;
    if (!IsWarmingScene(scene)) {
      FinishWarmUp();
    } else if (presented) {
      constexpr auto kBudget = std::chrono::milliseconds(6);
      const auto start = std::chrono::steady_clock::now();
      do {
        StepWarmUp();
      } while (!warm() && std::chrono::steady_clock::now() - start < kBudget);
    }
  }

  void CheckErrors(std::string_view where) {
    if (errorReports >= kMaxErrorReports) {
      while (glGetError() != GL_NO_ERROR) {
      }
      return;
    }
    if (!gl::CheckErrors(where)) ++errorReports;
  }
};

GlRenderer::GlRenderer(RenderSurface& surface, RendererOptions options)
    : GlRenderer(
          surface,
          std::async(std::launch::deferred, [options] { return RenderAssets::Build(options); }),
          options.programCache) {}

GlRenderer::GlRenderer(RenderSurface& surface, std::future<std::unique_ptr<RenderAssets>> assets,
                       std::filesystem::path programCache, WarmUp warmUp,
                       std::function<void()> beforeFirstDraw) {
  impl_ = std::make_unique<Impl>(surface, std::move(assets), std::move(programCache));
  impl_->beforeFirstDraw = std::move(beforeFirstDraw);
  if (impl_->painter.valid()) {
    impl_->TakeAssets();
    if (warmUp == WarmUp::BeforeFirstFrame) impl_->FinishWarmUp();
  } else {
    Log::Error("Renderer: shaders failed to build; nothing will be drawn");
    impl_->nextStep = WarmUpStep::Done;
  }
  impl_->CheckErrors("renderer set-up");
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::ready() const {
  return impl_->painter.valid() && (impl_->passes == nullptr || impl_->passes->valid());
}

Overlay& GlRenderer::overlay() { return impl_->labels; }

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::SetQuality(RenderQuality quality) {
  Impl& m = *impl_;
  if (quality == m.quality) return;
  m.quality = quality;
  if (m.passes != nullptr) m.passes->view.SetHalfParticles(!m.high());
  m.painter.SetLensDrops(m.high());
  Log::Info(std::string("Renderer: ") + (m.high() ? "high" : "low") + " quality");
}

RenderQuality GlRenderer::quality() const { return impl_->quality; }

void GlRenderer::Prepare(Scene& scene) {
  Impl& m = *impl_;
  if (!ready()) return;
  const auto width = static_cast<float>(std::max(m.surface.DrawableWidth(), 1));
  const auto height = static_cast<float>(std::max(m.surface.DrawableHeight(), 1));
  m.uiList.Build(scene);
  // Laying the items out looks up each one's texture, which uploads it.
  m.painter.Begin(static_cast<int>(width), static_cast<int>(height));
  m.painter.AddItems(m.uiList, CanvasViewport::Fit(width, height));
  if (!m.warm() && !m.IsWarmingScene(scene)) m.FinishWarmUp();
  if (m.drawsScene()) {
    m.SizeTargets(static_cast<int>(width), static_cast<int>(height));
    m.Rehearse(scene);
  }
  m.painter.Begin(static_cast<int>(width), static_cast<int>(height));
}

void GlRenderer::Render(Scene& scene) {
  Impl& m = *impl_;
  const int width = std::max(m.surface.DrawableWidth(), 1);
  const int height = std::max(m.surface.DrawableHeight(), 1);
  m.SizeTargets(width, height);
  m.stats = RenderStats{};
  if (!ready()) return;
  m.AdvanceWarmUp(scene);
  m.SizeTargets(width, height);
  m.queue.Collect(scene);
  const double time = scene.engine().time().time;
  m.uiList.Build(scene);  // before the pictures, which take their size from it
  if (!m.drawsScene()) {
    // The UI alone, until the scene's programs are warm; the splash stands over it meanwhile.
  } else if (m.queue.screenCamera != nullptr) {
    m.DrawTextureCameras(time, false);
    m.sceneTarget.Bind();
    m.passes->view.Draw(m.queue, *m.queue.screenCamera, m.sceneTarget.width, m.sceneTarget.height,
                        time, m.stats);
  } else {
    m.DrawTextureCameras(time, false);
    m.sceneTarget.Bind();
    glClearColor(0.06F, 0.08F, 0.1F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  m.lastBlur = m.BlurStrength(scene);
  m.FinishScene(m.lastBlur);
  m.frameDrawn = true;
  m.painter.Begin(width, height);
  m.painter.AddItems(m.uiList,
                     CanvasViewport::Fit(static_cast<float>(width), static_cast<float>(height)));
  m.BeforeDrawing();
  m.painter.Flush();
  m.stats.drawCalls += static_cast<int>(m.uiList.items().size());
  m.stats.uiItems = static_cast<int>(m.uiList.items().size());
  m.stats.glyphs = m.painter.glyphsDrawn();
  m.CheckErrors("frame");
}

void GlRenderer::Present() {
  Impl& m = *impl_;
  m.BindFinal(nullptr);
  m.painter.Flush();
  m.surface.SwapBuffers();
  m.presented = true;
  m.CheckErrors("present");
}

bool GlRenderer::ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
  if (!impl_->frameDrawn) return false;
  const gl::RenderTarget& target = impl_->DrawCapture();
  width = target.width;
  height = target.height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
                row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  // The frame is opaque; its alpha channel only records blending leftovers.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) const {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (!ReadFrame(width, height, rgba)) {
    Log::Error("Screenshot: no frame drawn yet");
    return false;
  }
  if (!PngFile::Write(file, width, height, rgba)) return false;
  Log::Info("Screenshot: " + file.string());
  return true;
}

}  // namespace engine
