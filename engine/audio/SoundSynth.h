#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Makes the game's sounds in code at start-up: engine loop, splash, checkpoint chime, camera
// flash, explosion, music loop and button click. Looping clips join seamlessly end to start.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // Mono samples in -1..1, exactly the clip's ClipLibrary length; empty for an unknown name.
  static std::vector<float> Synthesize(std::string_view clip, int sampleRate = kSampleRate);
};

}  // namespace engine
