/*
 * Escapes text byte by byte for use in addresses, and swaps the origin of one address for that of
 * another. Both addresses go through the same split, which accepts only lower-case http and https
 * schemes.
 */
#include "engine/net/Url.h"

namespace engine {
namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// Both parts are views into the caller's text and are valid only as long as it is.
struct Split {
  std::string_view origin;  // scheme, "://", host and port
  std::string_view rest;    // from the first '/' after the host, may be empty
};

std::optional<Split> SplitAddress(std::string_view address) {
  std::size_t schemeEnd = 0;
  if (address.starts_with("http://")) {
    schemeEnd = 7;
  } else if (address.starts_with("https://")) {
    schemeEnd = 8;
  } else {
    return std::nullopt;
  }
  // A query or fragment can follow the host directly, so rest may also begin with '?' or '#'.
  const std::size_t hostEnd = address.find_first_of("/?#", schemeEnd);
  if (hostEnd == schemeEnd) return std::nullopt;  // no host
  if (hostEnd == std::string_view::npos) return Split{address, {}};
  return Split{address.substr(0, hostEnd), address.substr(hostEnd)};
}
}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside kHex. As
    // unsigned, 0xE9 gives 14 and 9, hence "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> ReplaceOrigin(std::string_view address, std::string_view origin) {
  const std::optional<Split> target = SplitAddress(address);
  const std::optional<Split> source = SplitAddress(origin);
  if (!target || !source) return std::nullopt;
  // Anything after the host in origin is dropped, so its trailing slash is not doubled.
  return std::string(source->origin) + std::string(target->rest);
}

}  // namespace engine
