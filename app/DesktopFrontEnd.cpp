#include "app/DesktopFrontEnd.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"

namespace app {

DesktopFrontEnd::DesktopFrontEnd(engine::Engine& engine, engine::SdlPlatform& window)
    : engine_(engine),
      renderer_(std::make_unique<engine::GlRenderer>(window)),
      audioDevice_(std::make_unique<engine::SdlAudioBackend>()),
      mixer_(std::make_unique<engine::AudioMixer>(*audioDevice_)) {
  engine_.SetRenderer(renderer_.get());
}

DesktopFrontEnd::~DesktopFrontEnd() { engine_.SetRenderer(nullptr); }

void DesktopFrontEnd::BeforeFrame() {
  if (engine_.scene() != nullptr) ui_.Process(*engine_.scene(), engine_.input());
  // Key edges clear at the end of the frame, so the key is read before it runs.
  if (engine_.input().WasPressed(engine::Key::F12)) {
    SaveScreenshot("jetski-screenshot-" + std::to_string(++screenshots_) + ".png");
  }
}

void DesktopFrontEnd::AfterFrame() {
  if (engine_.scene() != nullptr) mixer_->Sync(*engine_.scene());
}

bool DesktopFrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
  const bool saved = renderer_->SaveScreenshot(file);
  if (saved) engine::Log::Info("Screenshot written to " + file.string());
  return saved;
}

}  // namespace app
