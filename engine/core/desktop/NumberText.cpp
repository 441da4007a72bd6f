/*
 * Converts between numbers and text with <charconv>, which ignores the locale, so the decimal
 * separator is a point on every machine.
 */
#include "engine/core/NumberText.h"

#include <array>
#include <charconv>

namespace engine {

std::string ShortestText(float value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

bool ReadDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring ptr to reach the end refuses trailing text such as "1.5x"; on failure out keeps its
  // value.
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

}  // namespace engine
