#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// Plays the synthesised clips through an SDL audio device whose callback runs a VoiceMixer.
// Without an audio device it stays silent and says so once in the log; the game runs the same.
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool open() const { return device_ != 0; }

  int Play(std::string_view clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  // Runs on SDL's audio thread, under the device lock.
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;                                             // 0 when silent
  std::map<std::string, std::vector<std::int16_t>, std::less<>> clips_;  // mono
  VoiceMixer voices_;
};

}  // namespace engine
