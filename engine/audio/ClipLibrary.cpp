#include "engine/audio/ClipLibrary.h"

#include <array>
#include <utility>

namespace engine {

double ClipLibrary::LengthSeconds(std::string_view clip) {
  static constexpr std::array<std::pair<std::string_view, double>, 7> kLengths = {{
      {"engine", 1.0},
      {"splash", 0.9},
      {"checkpoint", 0.6},
      {"flash", 0.4},
      {"explosion", 1.6},
      {"music", 8.0},
      {"button", 0.12},
  }};
  for (const auto& [name, length] : kLengths) {
    if (name == clip) return length;
  }
  return 1.0;
}

}  // namespace engine
