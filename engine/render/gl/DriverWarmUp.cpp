#include "engine/render/gl/DriverWarmUp.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlUiPainter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/ProgramBinaryFile.h"
#include "engine/render/gl/ProgramCache.h"

namespace engine::gl {
namespace {
// Far past any real wait: only a driver that hangs ends a wait this way.
constexpr auto kLongestWait = std::chrono::seconds(2);

std::string CurrentRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "";
}

// Mesa's software rasteriser, which compiles machine code for each state on its first draw.
bool CompilesOnFirstDraw(std::string_view renderer) {
  return renderer.find("llvmpipe") != std::string_view::npos;
}

// A run that kept the splash program before finds its machine code in the driver's cache too.
bool KeepsSplashProgram(const std::filesystem::path& programCache) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(programCache, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (IsFileOfProgram(it->path().filename().string(), UiPainter::kSplashProgram)) return true;
  }
  return false;
}

// The splash program built (and kept: then kept is told) and drawn into the current context,
// then let go.
void DrawSplash(const std::filesystem::path& programCache, const std::function<void()>& kept) {
  ProgramCache programs(programCache);
  Resources resources;
  UiPainter painter(resources, programs);
  kept();
  if (!painter.valid()) return;
  constexpr int kSide = 16;
  glViewport(0, 0, kSide, kSide);
  painter.WarmUpSplash(kSide, kSide);
  glFinish();
}
}  // namespace

DriverWarmUp::DriverWarmUp(std::filesystem::path programCache, const char* library)
    : driverStartedFuture_(driverStarted_.get_future().share()),
      rendererFuture_(renderer_.get_future().share()),
      programKeptFuture_(programKept_.get_future().share()) {
  // Nothing to go beside (no threads, or one processor, where the worker's own set-up would
  // only add to the window's), or nothing to warm.
  if (!JETSKI_THREADS || std::thread::hardware_concurrency() == 1 ||
      KeepsSplashProgram(programCache)) {
    driverStarted_.set_value();
    renderer_.set_value("");
    programKept_.set_value();
    return;
  }
  worker_ = std::async(std::launch::async, [this, programCache = std::move(programCache), library] {
    bool started = false, announced = false, kept = false;
    std::string drawn;
    try {
      std::unique_ptr<OffscreenContext> context = OffscreenContext::StartDriver(library);
      driverStarted_.set_value();
      started = true;
      const std::string renderer =
          context != nullptr && context->MakeCurrent() ? CurrentRenderer() : "";
      const bool draws = CompilesOnFirstDraw(renderer);
      renderer_.set_value(draws ? renderer : "");
      announced = true;
      if (draws) {
        const auto start = std::chrono::steady_clock::now();
        DrawSplash(programCache, [this, &kept] {
          programKept_.set_value();
          kept = true;
        });
        context.reset();  // the driver's cache is written out here
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        Log::Info("Renderer: the splash's program drawn off-screen beside the window's set-up in " +
                  std::to_string(ms) + " ms");
        drawn = renderer;
      }
    } catch (const std::exception& e) {
      Log::Warning(std::string("Renderer: the off-screen warm-up stopped (") + e.what() + ")");
    }
    if (!started) driverStarted_.set_value();
    if (!announced) renderer_.set_value("");
    if (!kept) programKept_.set_value();
    return drawn;
  });
}

DriverWarmUp::~DriverWarmUp() {
  if (worker_.valid()) worker_.wait();
}

void DriverWarmUp::AwaitDriverStart() { driverStartedFuture_.wait_for(kLongestWait); }

bool DriverWarmUp::DrawsForCurrentRenderer() {
  if (rendererFuture_.wait_for(kLongestWait) != std::future_status::ready) return false;
  const std::string& renderer = rendererFuture_.get();
  return !renderer.empty() && renderer == CurrentRenderer() && worker_.valid();
}

void DriverWarmUp::AwaitProgram() {
  if (DrawsForCurrentRenderer()) programKeptFuture_.wait_for(kLongestWait);
}

void DriverWarmUp::AwaitFirstDraw() {
  if (DrawsForCurrentRenderer()) worker_.wait_for(kLongestWait);
}

std::string DriverWarmUp::Finish() { return worker_.valid() ? worker_.get() : std::string(); }

}  // namespace engine::gl
