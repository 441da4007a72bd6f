#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

// This standard library converts only whole numbers with <charconv>; the C library reads and
// writes the same forms here (its locale is always "C").
namespace engine {

std::string ShortestText(float value) {
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return buffer;
  }
  return "?";  // NaN reads back as nothing equal to it
}

bool ReadDouble(std::string_view text, double& out) {
  if (text.empty() || text.size() > 64) return false;
  const auto first = static_cast<unsigned char>(text.front());
  if (!(std::isdigit(first) || first == '-' || first == '.' || first == 'i' || first == 'n' ||
        first == 'I' || first == 'N'))
    return false;
  if (text.find_first_of("xX ") != std::string_view::npos) return false;
  const std::string copy(text);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace engine
