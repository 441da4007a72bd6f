#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

// Plays the synthesised clips through SDL2_mixer. Without an audio device it stays silent and
// says so once in the log; the game runs the same.
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool open() const { return open_; }

  int Play(std::string_view clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;  // interleaved stereo
    Mix_Chunk* chunk = nullptr;
  };
  // The channel of a voice, or -1 once another play has taken that channel.
  int ChannelOf(int voice) const;

  bool open_ = false;
  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<int> channelVoice_;  // the voice that last started on each channel
  int nextVoice_ = 0;
};

}  // namespace engine
