// Built twice: into the suite against the desktop's <charconv> conversions, and on its own
// against the browser build's C library ones, so that both read and write numbers alike.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// The whole text must be a number: "1.5abc" is refused rather than read as 1.5. Leading blanks, a
// plus sign and hex are refused too, although the C library's strtod takes them, and so is 1e999,
// which overflows a double.
TEST(NumberTextTest, ReadsWholeNumbersInTheCharconvFormAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::optional<double> read;  // nothing: refused
  };
  const Case cases[] = {
      {"1.5", 1.5},
      {"-2", -2.0},
      {"0", 0.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"-1.25E-2", -0.0125},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"+1", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5abc", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e999", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    // No case reads as 42, so finding it afterwards proves that a refused text left the output
    // alone.
    double out = 42.0;
    const bool read = ReadDouble(c.text, out);
    EXPECT_EQ(read, c.read.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(out, c.read.value_or(42.0)) << '"' << c.text << "\" (untouched when refused)";
  }
}

// Kept out of the table above because NaN does not compare equal even to itself.
TEST(NumberTextTest, InfinityAndNotANumberReadAsTheyAreNamed) {
  double out = 0.0;
  ASSERT_TRUE(ReadDouble("inf", out));
  EXPECT_TRUE(std::isinf(out));
  ASSERT_TRUE(ReadDouble("nan", out));
  EXPECT_TRUE(std::isnan(out));
}

TEST(NumberTextTest, FloatsAreWrittenShortestInTheShorterNotation) {
  struct Case {
    float value;
    std::string text;
  };
  // The shorter of plain and exponent form wins, and a tie goes to plain: 100000 has six
  // characters against five in 1e+05, while 0.001 and 1e-03 both have five.
  const Case cases[] = {
      {0.1F, "0.1"},
      {1.0F, "1"},
      {-2.5F, "-2.5"},
      {1234.5F, "1234.5"},
      {100000.0F, "1e+05"},
      {0.0001F, "1e-04"},
      {0.001F, "0.001"},
      {1e-7F, "1e-07"},
      {3.1415927F, "3.1415927"},
      {0.0F, "0"},
      {-0.0F, "-0"},
      {1e10F, "1e+10"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, EveryWrittenFloatReadsBackAsTheSameValue) {
  // Includes the smallest normal float, 1.17549435e-38.
  for (const float value : {0.3F, 1.0F / 3.0F, 123.456F, 6.02e23F, 1.17549435e-38F, -9.87654e-5F}) {
    double back = 0.0;
    ASSERT_TRUE(ReadDouble(ShortestText(value), back)) << ShortestText(value);
    // The text is only as long as a float needs, so the double read from "0.3" differs from 0.3F
    // until it is narrowed.
    EXPECT_EQ(static_cast<float>(back), value) << ShortestText(value);
  }
}

}  // namespace
}  // namespace engine
