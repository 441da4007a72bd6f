#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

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
  std::vector<std::uint8_t> coverage;  // width * height, row 0 at the top
  float ascent = 0.0F;                 // pixels above the baseline
  float descent = 0.0F;                // pixels below it, positive
  float lineHeight = 0.0F;

  // Unknown code points fall back to '?'.
  const Glyph& Find(char32_t code) const;
  float Advance(char32_t code) const { return Find(code).advance; }

 private:
  friend class Font;
  std::vector<Glyph> glyphs_;    // by slot
  std::vector<char32_t> codes_;  // code point of each slot
};

// A TrueType face, loaded once, with atlases made per pixel size on demand and kept.
class Font {
 public:
  // nullptr (logged) when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Sizes are whole pixels from 6 to 160.
  const FontAtlas& Atlas(int pixelSize);

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<FontAtlas> Rasterise(int pixelSize) const;

  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
