/*
 * Opens the sound device, turns each library clip into 16-bit samples once, and then lets the
 * callback run. The audio thread pulls sound through Fill, while the other calls change the same
 * VoiceMixer under the device lock. If opening fails, device_ stays 0 and each call returns early.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kBufferFrames = 1024;
// Handles from VoiceMixer are passed on unchanged, so both classes must agree on the value for no
// voice.
static_assert(VoiceMixer::kNoVoice == AudioBackend::kNoVoice);

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
    // Clamping first keeps the result within 16 bits: 1.0 becomes 32767, -1.0 becomes -32767, and
    // 1.2 also ends at 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
  });
  return pcm;
}

// Holds off the audio callback while the mixer's voices change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SoundSynth::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::Fill;
  wanted.userdata = this;
  // No format changes allowed: SDL converts to whatever the device takes, so the mixer always
  // writes this one.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() +
                 "); playing silently");
    // Undone here because the destructor returns early when no device is open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Voices hold spans into these vectors, so the map is filled before playback starts and left
  // alone afterwards.
  for (const ClipLibrary::Clip& info : ClipLibrary::Clips())
    clips_.emplace(std::string(info.name), ToPcm(SoundSynth::Synthesize(info.name)));
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open()) return;
  // Closing comes first because the callback still reads voices_ and clips_, which are destroyed
  // after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  // The byte count covers both channels: 1024 frames * 2 channels * 2 bytes = 4096 bytes, or 2048
  // samples.
  const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  static_cast<SdlAudioBackend*>(self)->voices_.Mix(
      std::span(reinterpret_cast<std::int16_t*>(stream), samples));
}

int SdlAudioBackend::Play(std::string_view clip, bool loop, float volume) {
  if (!open()) return kNoVoice;
  const auto it = clips_.find(clip);
  if (it == clips_.end()) return kNoVoice;
  const DeviceLock lock(device_);
  return voices_.Play(it->second, loop, volume);
}

void SdlAudioBackend::Stop(int voice) {
  if (!open()) return;
  const DeviceLock lock(device_);
  voices_.Stop(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  if (!open()) return;
  const DeviceLock lock(device_);
  voices_.SetVolume(voice, volume);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  if (!open()) return false;
  const DeviceLock lock(device_);
  return voices_.IsPlaying(voice);
}

}  // namespace engine
