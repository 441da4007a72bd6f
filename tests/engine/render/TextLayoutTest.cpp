/*
 * Tests line breaking and UTF-8 decoding with no real font, since the fixed advance makes every
 * expected width a simple multiple of ten. Break reports lines as index ranges into the text,
 * which the helper turns back into strings for comparison.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character ten units wide.
float Fixed(char32_t) { return 10.0F; }

std::vector<std::u32string> Lines(std::u32string_view text, float width) {
  std::vector<TextLayout::Line> lines;
  TextLayout::Break(text, Fixed, width, lines);
  std::vector<std::u32string> out;
  for (const auto& line : lines) {
    // The end index is exclusive. Since the width must match this substring exactly, spaces
    // dropped at a break may not be counted in it.
    const std::u32string s(text.substr(line.begin, line.end - line.begin));
    EXPECT_FLOAT_EQ(line.width, 10.0F * static_cast<float>(s.size())) << "line width";
    out.push_back(s);
  }
  return out;
}

struct BreakCase {
  std::u32string text;
  float width;
  std::vector<std::u32string> lines;
};

TEST(TextLayoutTest, BreaksBetweenWordsAtNewlinesAndInsideOverlongWords) {
  // At width 160 sixteen characters fit: "Avoid Explosive" takes 150, and adding " Barrels" would
  // need 230, so it wraps. Width 0 turns wrapping off. Spaces inside a line survive, those at its
  // end go, and empty text still yields one empty line.
  const BreakCase cases[] = {
      {U"", 100.0F, {U""}},
      {U"2 / 6", 100.0F, {U"2 / 6"}},
      {U"Avoid Explosive Barrels", 0.0F, {U"Avoid Explosive Barrels"}},
      {U"Avoid Explosive Barrels", 100.0F, {U"Avoid", U"Explosive", U"Barrels"}},
      {U"Avoid Explosive Barrels", 160.0F, {U"Avoid Explosive", U"Barrels"}},
      {U"Go  through the gate", 120.0F, {U"Go  through", U"the gate"}},
      {U"one\ntwo three", 200.0F, {U"one", U"two three"}},
      {U"trailing ", 90.0F, {U"trailing"}},
      {U"checkpoints", 40.0F, {U"chec", U"kpoi", U"nts"}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

TEST(TextLayoutTest, DecodesUtf8AndMarksBrokenBytes) {
  struct Case {
    std::string utf8;
    std::u32string codes;
  };
  // Each undecodable byte becomes its own U+FFFD, so a three-byte sequence cut after two gives two
  // marks, and the "(" after a lone lead byte is kept. The euro literal is split because the hex
  // escape would otherwise swallow the 5.
  const Case cases[] = {
      {"Go!", U"Go!"},
      {"caf\xC3\xA9", U"caf\u00E9"},
      {"\xE2\x82\xAC"
       "5",
       U"\u20AC5"},
      {"\xF0\x9F\x8F\x84", U"\U0001F3C4"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},
      {"\xC3(", U"\uFFFD("},
  };
  for (const Case& c : cases) {
    std::u32string out;
    DecodeUtf8(c.utf8, out);
    EXPECT_EQ(out, c.codes) << c.utf8;
  }
}

}  // namespace
}  // namespace engine
