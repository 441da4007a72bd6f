#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Parameterised cases named for what they hold, so that a ctest name reads as the case and stays
// the same from build to build (gtest's default prints the parameter's bytes).
namespace test {

// The letters and digits of a text in words, each capitalised and joined:
// "wait-real 1e17" -> "WaitReal1e17"; nothing left -> "Empty".
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
    wordStart = false;
  }
  return name.empty() ? "Empty" : name;
}

// The words of a command line: {"--scene", "1x"} -> "Scene1x".
inline std::string CaseName(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) {
    joined += word + ' ';
  }
  return CaseName(joined);
}

// A number as a name's part: -2.5 -> "m2p5", 1e-05 -> "1em05".
inline std::string NumberName(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  std::string name;
  for (const char c : std::string_view(text)) {
    if (c == '-') {
      name += 'm';
    } else if (c == '.') {
      name += 'p';
    } else if (c != '+') {
      name += c;
    }
  }
  return name;
}

// Numbers joined by '_': {10, -20, 30} -> "10_m20_30".
inline std::string NumbersName(std::initializer_list<double> values) {
  std::string name;
  for (const double value : values) {
    name += (name.empty() ? "" : "_") + NumberName(value);
  }
  return name;
}

// A name generator that names each case after one of its members: NameFrom<&ErrorCase::command>.
template <auto Member>
struct NameFrom {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.*Member);
  }
};

}  // namespace test
