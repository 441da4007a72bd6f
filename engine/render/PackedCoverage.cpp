#include "engine/render/PackedCoverage.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t kLongestRun = 255;     // what one count byte holds
constexpr std::size_t kMostStored = 127;     // the stored count leaves the top bit for the flag
constexpr std::uint8_t kFullFollows = 0x80;  // the flag: a count of full pixels ends the chunk
constexpr std::uint8_t kFull = 255;
// Shorter runs of full pixels are cheaper stored as they are than ended by a count.
constexpr std::size_t kShortestFullRun = 3;

// How many pixels from `at` on equal the value, up to one count's worth.
std::size_t RunOf(std::span<const std::uint8_t> pixels, std::size_t at, std::uint8_t value) {
  std::size_t run = 0;
  while (at + run < pixels.size() && run < kLongestRun && pixels[at + run] == value) ++run;
  return run;
}
}  // namespace

PackedCoverage::PackedCoverage(std::span<const std::uint8_t> pixels) : pixelCount_(pixels.size()) {
  std::size_t at = 0;
  while (at < pixels.size()) {
    const std::size_t blanks = RunOf(pixels, at, 0);
    at += blanks;
    std::size_t stored = 0;
    while (at + stored < pixels.size() && stored < kMostStored && pixels[at + stored] != 0 &&
           RunOf(pixels, at + stored, kFull) < kShortestFullRun)
      ++stored;
    const std::size_t full = RunOf(pixels, at + stored, kFull);
    const bool fullRun = full >= kShortestFullRun;
    runs_.push_back(static_cast<std::uint8_t>(blanks));
    runs_.push_back(static_cast<std::uint8_t>(stored | (fullRun ? kFullFollows : 0U)));
    runs_.insert(runs_.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                 pixels.begin() + static_cast<std::ptrdiff_t>(at + stored));
    at += stored;
    if (fullRun) {
      runs_.push_back(static_cast<std::uint8_t>(full));
      at += full;
    }
  }
  runs_.shrink_to_fit();
}

std::vector<std::uint8_t> PackedCoverage::Unpack() const {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(pixelCount_);
  for (std::size_t at = 0; at + 1 < runs_.size();) {
    pixels.insert(pixels.end(), runs_[at], 0);
    const bool fullRun = (runs_[at + 1] & kFullFollows) != 0;
    const std::size_t stored =
        std::min<std::size_t>(runs_[at + 1] & ~kFullFollows, runs_.size() - at - 2);
    const auto first = runs_.begin() + static_cast<std::ptrdiff_t>(at + 2);
    pixels.insert(pixels.end(), first, first + static_cast<std::ptrdiff_t>(stored));
    at += 2 + stored;
    if (fullRun && at < runs_.size()) pixels.insert(pixels.end(), runs_[at++], kFull);
  }
  return pixels;
}

void PackedCoverage::Release() {
  std::vector<std::uint8_t>().swap(runs_);
  pixelCount_ = 0;
}

}  // namespace engine
