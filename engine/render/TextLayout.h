#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD. Appends to out.
void DecodeUtf8(std::string_view text, std::u32string& out);

// Breaks text into lines no wider than maxWidth: at explicit newlines, between words, and
// inside a word only when the word alone is too wide. Spaces at a break are dropped.
class TextLayout {
 public:
  using Advance = std::function<float(char32_t)>;
  struct Line {
    std::size_t begin = 0;  // code point range in the text
    std::size_t end = 0;
    float width = 0.0F;
  };

  // maxWidth <= 0 means no wrapping.
  static void Break(std::u32string_view text, const Advance& advance, float maxWidth,
                    std::vector<Line>& lines);
  static float Width(std::u32string_view text, const Advance& advance);
};

}  // namespace engine
