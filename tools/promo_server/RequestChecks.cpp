/*
 * Two request checks that share no state: one on text, one on byte ranges. The text check decodes
 * one code point at a time from the front of the view, stopping at the first malformed sequence or
 * control character. The range check turns each range into inclusive byte positions, then sorts
 * them and compares neighbours.
 */
#include "tools/promo_server/RequestChecks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace promo {
namespace {

// The length of the UTF-8 sequence at the start of text and its code point; 0 when malformed.
std::size_t DecodeOne(std::string_view text, char32_t& codePoint) {
  // Reads the first byte unchecked, so text must not be empty; the loop in IsPrintableUtf8
  // guarantees that.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (codePoint < minimum || surrogate || codePoint > 0x10FFFF) return 0;
  return length;
}

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

bool IsPrintableUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeOne(text, codePoint);
    if (length == 0 || IsControl(codePoint)) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool RangesAcceptable(const httplib::Ranges& ranges, std::size_t size) {
  if (ranges.size() > kMaxRanges) return false;
  // Also keeps size - 1 below from wrapping around.
  if (size == 0) return ranges.empty();
  // Each range as its first and last byte: a missing first means the last N bytes, a missing
  // last means up to the end.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const auto& [first, last] : ranges) {
    if (first < 0 && last < 0) return false;
    if (first < 0) {
      // Capped so that size - count cannot wrap: the last 2000 bytes of 1000 become 0 to 999.
      const std::size_t count = std::min(static_cast<std::size_t>(last), size);
      spans.emplace_back(size - count, size - 1);
    } else {
      const auto begin = static_cast<std::size_t>(first);
      const std::size_t end = last < 0 ? size - 1 : static_cast<std::size_t>(last);
      spans.emplace_back(begin, std::min(end, size - 1));
    }
  }
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    // Ends are inclusive, so 0-99 and 99-150 clash on byte 99, while 0-99 and 100-150 pass.
    if (spans[i].first <= spans[i - 1].second) return false;
  }
  return true;
}

}  // namespace promo
