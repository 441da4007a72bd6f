/*
 * Turns UTF-8 bytes into code points and cuts code points into measured lines. Break makes one
 * pass with a running width and the last space seen, and its finish helper closes a line and
 * starts the next. Lines hold index ranges, so they mean nothing without their text.
 */
#include "engine/render/TextLayout.h"

namespace engine {

void DecodeUtf8(std::string_view text, std::u32string& out) {
  constexpr char32_t kReplacement = 0xFFFD;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80           ? 1
                       : (byte >> 5) == 0x6  ? 2
                       : (byte >> 4) == 0xE  ? 3
                       : (byte >> 3) == 0x1E ? 4
                                             : 0;
    // A sequence cut off by the end costs one U+FFFD per byte: E2 82 at the end gives two.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask strips the lead byte's length bits: C3 A9 keeps 03, then (03 << 6) | 29 is E9.
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : kReplacement);
    // Stepping one byte past a bad lead saves what follows: C3 41 gives U+FFFD, then A.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
}

float TextLayout::Width(std::u32string_view text, const Advance& advance) {
  float width = 0.0F;
  for (char32_t c : text) width += advance(c);
  return width;
}

void TextLayout::Break(std::u32string_view text, const Advance& advance, float maxWidth,
                       std::vector<Line>& lines) {
  lines.clear();
  const bool wrap = maxWidth > 0.0F;
  Line line;
  std::size_t lastSpace = std::u32string_view::npos;  // a break point in the current line
  float widthAtSpace = 0.0F;
  const auto finish = [&](std::size_t end, float width, std::size_t next) {
    std::size_t trimmed = end;
    while (trimmed > line.begin && text[trimmed - 1] == U' ') {
      --trimmed;
      width -= advance(U' ');
    }
    lines.push_back(Line{line.begin, trimmed, width});
    line = Line{next, next, 0.0F};
    lastSpace = std::u32string_view::npos;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      finish(i, line.width, i + 1);
      continue;
    }
    const float w = advance(c);
    // Spaces may run past maxWidth, as finish trims them; i > line.begin stops a character wider
    // than maxWidth from breaking before itself forever.
    if (wrap && c != U' ' && line.width + w > maxWidth && i > line.begin) {
      // With every advance 1 and maxWidth 5, "ab cde" overflows at e: the line closes as ab, width
      // 2, and cd carries 5 - 2 - 1 = 2.
      if (lastSpace != std::u32string_view::npos) {
        // Move the word that overflowed onto the next line.
        float carried = line.width - widthAtSpace - advance(U' ');
        finish(lastSpace, widthAtSpace, lastSpace + 1);
        for (; line.begin < i && text[line.begin] == U' '; ++line.begin) carried -= advance(U' ');
        line.width = carried;
      } else {
        finish(i, line.width, i);
      }
    }
    if (c == U' ') {
      lastSpace = i;
      widthAtSpace = line.width;
    }
    line.width += w;
    line.end = i + 1;
  }
  // Runs even for empty text, so there is at least one line.
  finish(text.size(), line.width, text.size());
}

}  // namespace engine
