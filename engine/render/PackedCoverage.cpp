#include "engine/render/PackedCoverage.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t kLongestRun = 255;  // what one count byte holds
}  // namespace

PackedCoverage::PackedCoverage(std::span<const std::uint8_t> pixels) : pixelCount_(pixels.size()) {
  std::size_t at = 0;
  while (at < pixels.size()) {
    std::size_t blanks = 0;
    while (at + blanks < pixels.size() && blanks < kLongestRun && pixels[at + blanks] == 0)
      ++blanks;
    at += blanks;
    std::size_t stored = 0;
    while (at + stored < pixels.size() && stored < kLongestRun && pixels[at + stored] != 0)
      ++stored;
    runs_.push_back(static_cast<std::uint8_t>(blanks));
    runs_.push_back(static_cast<std::uint8_t>(stored));
    runs_.insert(runs_.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                 pixels.begin() + static_cast<std::ptrdiff_t>(at + stored));
    at += stored;
  }
  runs_.shrink_to_fit();
}

std::vector<std::uint8_t> PackedCoverage::Unpack() const {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(pixelCount_);
  for (std::size_t at = 0; at + 1 < runs_.size();) {
    pixels.insert(pixels.end(), runs_[at], 0);
    const std::size_t stored = std::min<std::size_t>(runs_[at + 1], runs_.size() - at - 2);
    const auto first = runs_.begin() + static_cast<std::ptrdiff_t>(at + 2);
    pixels.insert(pixels.end(), first, first + static_cast<std::ptrdiff_t>(stored));
    at += 2 + stored;
  }
  return pixels;
}

void PackedCoverage::Release() {
  std::vector<std::uint8_t>().swap(runs_);
  pixelCount_ = 0;
}

}  // namespace engine
