#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// This standard library converts only whole numbers with <charconv>; the C library reads and
// writes the same forms here (its locale is always "C").
namespace engine {

// As std::to_chars writes a float: the fewest significant digits that read back as the same
// value, in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::string ShortestText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const auto wide = static_cast<double>(value);
  char scientific[32];
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);
    if (std::strtof(scientific, nullptr) == value) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, wide);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), wide);
  return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

bool ReadDouble(std::string_view text, double& out) {
  if (text.empty() || text.size() > 64) return false;
  const auto first = static_cast<unsigned char>(text.front());
  if (!(std::isdigit(first) || first == '-' || first == '.' || first == 'i' || first == 'n' ||
        first == 'I' || first == 'N'))
    return false;
  if (text.find_first_of("xX ") != std::string_view::npos) return false;
  if (text.size() > 1 && text[0] == '-' &&
      !(std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.' ||
        std::isalpha(text[1])))
    return false;
  const std::string copy(text);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace engine
