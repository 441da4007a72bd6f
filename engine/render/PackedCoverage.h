#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Single-channel pixels that are mostly 0, kept as runs: blanks and full coverage counted, the
// rest stored as is.
// A font atlas is about two thirds blank, and the tiers a window of this size never draws wait
// on the CPU for the whole run, so they wait in this form.
class PackedCoverage {
 public:
  PackedCoverage() = default;
  explicit PackedCoverage(std::span<const std::uint8_t> pixels);

  std::vector<std::uint8_t> Unpack() const;
  std::size_t pixelCount() const { return pixelCount_; }
  std::size_t packedBytes() const { return runs_.size(); }
  bool empty() const { return pixelCount_ == 0; }
  // Lets the storage go (once a texture holds the pixels).
  void Release();

  bool operator==(const PackedCoverage&) const = default;

 private:
  // Chunks of: a count of blank pixels; a count of stored pixels, whose top bit says that a
  // count of full pixels (255) ends the chunk; those pixels; that count. Counts are one byte
  // (seven bits for the stored), so longer runs take several chunks. The insides of big glyphs
  // are full, so the big tiers, which wait longest, pack tightest.
  std::vector<std::uint8_t> runs_;
  std::size_t pixelCount_ = 0;
};

}  // namespace engine
