#pragma once

#include <httplib.h>

#include <cstddef>
#include <limits>
#include <string_view>

namespace promo {

// At most this many byte ranges in one request.
constexpr std::size_t kMaxRanges = 8;

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) without control
// characters, C0, DEL or C1: a text that prints as itself.
bool IsPrintableUtf8(std::string_view text);

// Whether the byte ranges of a request can be served from a body of the given size: few enough,
// and no two of them sharing a byte, so an answer is never larger than the body itself.
bool RangesAcceptable(const httplib::Ranges& ranges,
                      std::size_t size = std::numeric_limits<std::size_t>::max() / 2);

}  // namespace promo
