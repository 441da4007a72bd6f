#pragma once

#include <span>
#include <string_view>

namespace engine {

// The project's sound clips: their names and lengths, known without an audio device. The
// sounds themselves are synthesised from these names (SoundSynth.h).
class ClipLibrary {
 public:
  struct Clip {
    std::string_view name;
    double seconds;
  };

  static std::span<const Clip> Clips();
  // Seconds; unknown clips count as one second.
  static double LengthSeconds(std::string_view clip);
  static bool Knows(std::string_view clip);
};

}  // namespace engine
