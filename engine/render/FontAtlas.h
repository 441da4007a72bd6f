#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PackedCoverage.h"

namespace engine {

// One glyph in an atlas: its quad relative to the pen on the baseline (pixels, y up) and its
// texture coordinates (v grows downward through the atlas rows).
struct Glyph {
  Vec2 quadMin{0.0F};
  Vec2 quadMax{0.0F};
  Vec2 uvMin{0.0F};
  Vec2 uvMax{0.0F};
  float advance = 0.0F;
};

// A font face rasterised at one pixel size into a single-channel atlas: printable ASCII, Latin-1
// and a few typographic marks (dashes, quotes, bullet, ellipsis, euro, arrows, star).
class FontAtlas {
 public:
  int pixelSize = 0;
  int width = 0;
  int height = 0;
  // width * height, row 0 at the top; let go once a texture holds it (the metrics stay).
  PackedCoverage coverage;
  float ascent = 0.0F;   // pixels above the baseline
  float descent = 0.0F;  // pixels below it, positive
  float lineHeight = 0.0F;

  // Unknown code points fall back to '?'.
  const Glyph& Find(char32_t code) const;
  float Advance(char32_t code) const { return Find(code).advance; }

 private:
  friend class Font;
  std::vector<Glyph> glyphs_;    // by slot
  std::vector<char32_t> codes_;  // code point of each slot
};

// A TrueType face rasterised once, when loaded, at a fixed ladder of pixel sizes (tiers); any
// other size is drawn from the nearest tier at or above it, scaled down, so no frame ever waits
// for a rasteriser. Metrics grow in proportion to the size, so a tier's advances, ascent and line
// height scaled by size / tier are those of the size itself.
class Font {
 public:
  // nullptr (logged) when the file cannot be read or is not a font. Touches no shared state, so
  // it may run on any thread. Only tiers up to largestTier are made: a face kept for small text
  // need not hold the big atlases, and anything bigger draws scaled up from its largest.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file,
                                    int largestTier = kLargestTier);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  static constexpr int kLargestTier = 112;
  // The ladder's pixel sizes, ascending; a face holds those up to its largest tier.
  static std::span<const int> Tiers();
  // The smallest tier of at least pixelSize pixels; the largest for anything bigger.
  FontAtlas& Atlas(float pixelSize);

 private:
  struct Face;
  // Every tier is made here, so the face's file is let go once the font exists.
  Font(const Face& face, int largestTier);
  static FontAtlas Rasterise(const Face& face, int pixelSize);

  std::vector<FontAtlas> tiers_;  // one per Tiers() entry up to the largest tier
};

}  // namespace engine
