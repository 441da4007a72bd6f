#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// Mixes up to kVoices mono 16-bit clips into an interleaved stereo buffer: looping, a volume per
// voice, stop, and clipping at full scale. Knows nothing of a device, so the audio callback and
// the tests drive it alike; the caller keeps the clips alive and serialises access.
//
// A voice handle names one play; once that play ends or is stopped its handle stays dead, even
// after a newer play takes the same slot.
class VoiceMixer {
 public:
  static constexpr int kVoices = 32;
  static constexpr int kNoVoice = -1;

  // The handle of the new voice, or kNoVoice when every slot is busy or the clip is empty.
  int Play(std::span<const std::int16_t> clip, bool loop, float volume);
  // Stop and SetVolume ignore dead handles.
  void Stop(int voice);
  void SetVolume(int voice, float volume);
  bool IsPlaying(int voice) const;

  // Overwrites the buffer's frames (left, right, left, ...) and moves every voice on as far.
  void Mix(std::span<std::int16_t> stereo);

 private:
  struct Voice {
    std::span<const std::int16_t> clip;
    std::size_t position = 0;
    float volume = 0.0F;
    bool loop = false;
    bool active = false;
    int handle = kNoVoice;
  };

  // The slot a handle still names, or -1.
  int SlotOf(int voice) const;
  static float NextSample(Voice& voice);

  std::array<Voice, kVoices> voices_{};
  int plays_ = 0;
};

}  // namespace engine
