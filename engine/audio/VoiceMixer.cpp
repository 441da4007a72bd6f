/*
 * Keeps a fixed set of slots, each playing one clip, and adds the active ones together for every
 * output frame. Play fills a free slot and returns a handle that encodes it, and the other calls
 * go through SlotOf to check that the handle still names that play.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Handles are plays * kVoices + slot; the count starts over before that would overflow.
constexpr int kMaxPlays = std::numeric_limits<int>::max() / VoiceMixer::kVoices;

float ClampVolume(float volume) { return std::clamp(volume, 0.0F, 1.0F); }
}  // namespace

int VoiceMixer::Play(std::span<const std::int16_t> clip, bool loop, float volume) {
  // NextSample reads a sample before it checks for the end, so an active voice must never have an
  // empty clip.
  if (clip.empty()) return kNoVoice;
  const auto free = std::find_if(voices_.begin(), voices_.end(),
                                 [](const Voice& voice) { return !voice.active; });
  if (free == voices_.end()) return kNoVoice;
  // Play number 3 in slot 5 gets handle 3 * 32 + 5 = 101, and SlotOf recovers the slot as 101 % 32
  // = 5.
  plays_ = plays_ == kMaxPlays ? 0 : plays_ + 1;
  const auto slot = static_cast<int>(free - voices_.begin());
  *free = Voice{clip, 0, ClampVolume(volume), loop, true, plays_ * kVoices + slot};
  return free->handle;
}

int VoiceMixer::SlotOf(int voice) const {
  if (voice < 0) return -1;
  const int slot = voice % kVoices;
  const Voice& found = voices_[static_cast<std::size_t>(slot)];
  return found.active && found.handle == voice ? slot : -1;
}

void VoiceMixer::Stop(int voice) {
  const int slot = SlotOf(voice);
  if (slot >= 0) voices_[static_cast<std::size_t>(slot)].active = false;
}

void VoiceMixer::SetVolume(int voice, float volume) {
  const int slot = SlotOf(voice);
  if (slot >= 0) voices_[static_cast<std::size_t>(slot)].volume = ClampVolume(volume);
}

bool VoiceMixer::IsPlaying(int voice) const { return SlotOf(voice) >= 0; }

float VoiceMixer::NextSample(Voice& voice) {
  const float sample = static_cast<float>(voice.clip[voice.position]) * voice.volume;
  // A one-shot frees its slot right after its last sample, which also ends its handle.
  if (++voice.position == voice.clip.size()) {
    voice.position = 0;
    voice.active = voice.loop;
  }
  return sample;
}

void VoiceMixer::Mix(std::span<std::int16_t> stereo) {
  constexpr float kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr float kHighest = std::numeric_limits<std::int16_t>::max();
  // The clips are mono and nothing is panned: both channels get the same sum.
  for (std::size_t left = 0; left + 1 < stereo.size(); left += 2) {
    float sum = 0.0F;
    for (Voice& voice : voices_) {
      if (voice.active) sum += NextSample(voice);
    }
    // Summing in float lets loud voices clip instead of wrapping: 30000 + 10000 becomes 32767.
    const auto sample = static_cast<std::int16_t>(std::clamp(sum, kLowest, kHighest));
    stereo[left] = sample;
    stereo[left + 1] = sample;
  }
}

}  // namespace engine
