#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

std::vector<std::int16_t> ToStereoPcm(const std::vector<float>& mono) {
  std::vector<std::int16_t> pcm(mono.size() * 2);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0F, 1.0F) * 32767.0F));
    pcm[2 * i] = value;
    pcm[2 * i + 1] = value;
  }
  return pcm;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // No format changes allowed: the raw chunks are made in exactly this format.
  if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() +
                 "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, AudioBackend::kNoVoice);
  for (const ClipLibrary::Clip& info : ClipLibrary::Clips()) {
    Clip clip;
    clip.pcm = ToStereoPcm(SoundSynth::Synthesize(info.name));
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                   static_cast<Uint32>(clip.pcm.size() * sizeof(std::int16_t)));
    clips_.emplace(std::string(info.name), std::move(clip));
  }
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

int SdlAudioBackend::Play(std::string_view clip, bool loop, float volume) {
  if (!open_) return kNoVoice;
  const auto it = clips_.find(clip);
  if (it == clips_.end() || it->second.chunk == nullptr) return kNoVoice;
  const int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return kNoVoice;
  Mix_Volume(channel, MixerVolume(volume));
  const int voice = nextVoice_++ * kChannels + channel;
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
  if (!open_ || voice < 0) return -1;
  const int channel = voice % kChannels;
  return channelVoice_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void SdlAudioBackend::Stop(int voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
