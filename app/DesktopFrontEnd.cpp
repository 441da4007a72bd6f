#include "app/DesktopFrontEnd.h"

#include <cstdio>
#include <system_error>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/state/PreferenceStore.h"
#include "game/state/SavedProgress.h"

namespace app {

DesktopFrontEnd::DesktopFrontEnd(engine::Engine& engine, engine::SdlPlatform& window,
                                 std::future<std::unique_ptr<engine::RenderAssets>> renderAssets,
                                 std::filesystem::path programCache,
                                 std::optional<std::filesystem::path> screenshotFolder,
                                 engine::GlRenderer::WarmUp warmUp,
                                 std::function<void()> beforeFirstDraw)
    : engine_(engine),
      // Opening a sound device can take a tenth of a second, spent waiting on the sound server:
      // it goes on beside the start-up and the first frames.
      audioOpening_(std::async(engine::kBesideLaunch,
                               [] { return std::make_unique<engine::SdlAudioBackend>(); })),
      renderer_(std::make_unique<engine::GlRenderer>(window, std::move(renderAssets),
                                                     std::move(programCache), warmUp,
                                                     std::move(beforeFirstDraw))),
      autoQuality_(engine.prefs()),
      screenshotFolder_(std::move(screenshotFolder)) {
  engine_.SetRenderer(renderer_.get());
}

DesktopFrontEnd::~DesktopFrontEnd() { engine_.SetRenderer(nullptr); }

void DesktopFrontEnd::Prepare() {
  if (engine_.scene() != nullptr) renderer_->Prepare(*engine_.scene());
}

void DesktopFrontEnd::BeforeFrame(bool sceneInput) {
  ApplyQuality();
  if (sceneInput && engine_.scene() != nullptr) ui_.Process(*engine_.scene(), engine_.input());
  // Key edges clear at the end of the frame, so the key is read before it runs.
  if (engine_.input().WasPressed(engine::Key::F12)) SaveKeyScreenshot();
}

void DesktopFrontEnd::SaveKeyScreenshot() const {
  if (!screenshotFolder_) {
    engine::Log::Error("Screenshot not saved: there is no data folder to keep it in");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(*screenshotFolder_, ec);
  if (ec) {
    engine::Log::Error("Screenshot not saved: cannot make " + screenshotFolder_->string() + " (" +
                       ec.message() + ")");
    return;
  }
  SaveScreenshot(NextScreenshotFile(*screenshotFolder_));
}

std::filesystem::path DesktopFrontEnd::NextScreenshotFile(const std::filesystem::path& folder) {
  constexpr int kLastNumber = 99999;  // past it, the last file is overwritten
  auto numbered = [&folder](int n) {
    char name[32];
    std::snprintf(name, sizeof name, "jetski-%04d.png", n);
    return folder / name;
  };
  int n = 1;
  std::error_code ec;
  while (n < kLastNumber && std::filesystem::exists(numbered(n), ec)) ++n;
  return numbered(n);
}

// The stored graphics choice, read again only after a preference write: 0 is low, anything else
// high, as a missing value reads.
void DesktopFrontEnd::ApplyQuality() {
  const std::uint64_t revision = engine_.prefs().revision();
  if (revision == qualityRevision_) return;
  qualityRevision_ = revision;
  const bool low = game::SavedProgress(engine_.prefs()).Graphics() == 0;
  renderer_->SetQuality(low ? engine::RenderQuality::Low : engine::RenderQuality::High);
}

void DesktopFrontEnd::AfterFrame(std::chrono::steady_clock::duration work) {
  const engine::Scene* scene = engine_.scene();
  // Build index 1 is the race scene.
  const bool racing =
      scene != nullptr && scene->buildIndex() == 1 && engine_.time().timeScale > 0.0;
  if (autoQuality_.Frame(work, racing)) engine_.ShowNotice(AutoQuality::kNotice);
  // Sources already playing when the device arrives start then.
  if (!mixer_ && engine::CanTakeNow(audioOpening_)) {
    audioDevice_ = audioOpening_.get();
    mixer_ = std::make_unique<engine::AudioMixer>(*audioDevice_);
  }
  if (mixer_ && engine_.scene() != nullptr) mixer_->Sync(*engine_.scene());
}

bool DesktopFrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
  return renderer_->SaveScreenshot(file);  // logs the path, or why it could not
}

}  // namespace app
