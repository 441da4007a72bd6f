#pragma once

#include <string_view>

namespace engine {

// The lengths of the project's sound clips, known without an audio device.
class ClipLibrary {
 public:
  // Seconds; unknown clips count as one second.
  static double LengthSeconds(std::string_view clip);
};

}  // namespace engine
