/*
 * Keeps the fixed table of clip names and lengths and answers lookups with a linear search through
 * it.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
// SoundSynth sizes its buffers from these seconds and has its own table of recipes, so a clip
// needs an entry in both to be heard.
constexpr std::array<ClipLibrary::Clip, 7> kClips = {{
    {"engine", 1.0},
    {"splash", 0.9},
    {"checkpoint", 0.6},
    {"flash", 0.4},
    {"explosion", 1.6},
    {"music", 8.0},
    {"button", 0.12},
}};

const ClipLibrary::Clip* Find(std::string_view name) {
  const auto* it =
      std::find_if(kClips.begin(), kClips.end(),
                   [name](const ClipLibrary::Clip& clip) { return clip.name == name; });
  return it == kClips.end() ? nullptr : it;
}
}  // namespace

std::span<const ClipLibrary::Clip> ClipLibrary::Clips() { return kClips; }

double ClipLibrary::LengthSeconds(std::string_view clip) {
  const Clip* found = Find(clip);
  return found ? found->seconds : 1.0;
}

bool ClipLibrary::Knows(std::string_view clip) { return Find(clip) != nullptr; }

}  // namespace engine
