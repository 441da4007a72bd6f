/*
 * Escapes text for addresses and moves an address to another origin. ReplaceOrigin splits both of
 * its arguments into origin and rest, checking scheme, host and port on the way, then joins the
 * origin of one to the rest of the other. If either fails the check there is no result.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {
namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// The tilde is accepted in a host but still escaped by PercentEncode.
bool HostCharacter(unsigned char c) { return Unreserved(c) || c == '~'; }

// ":PORT" (1 to 65535) or nothing.
bool ValidPort(std::string_view text) {
  if (text.empty()) return true;
  // At most five digits after the colon, so port stays within 99999 and cannot overflow before the
  // range check.
  if (text[0] != ':' || text.size() < 2 || text.size() > 6) return false;
  int port = 0;
  for (const char c : text.substr(1)) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

// A host name, an IPv4 address or a bracketed IPv6 address, then an optional port. No user
// part: an address that names one is refused rather than passed on.
bool ValidAuthority(std::string_view authority) {
  std::size_t hostEnd = 0;
  if (authority.starts_with('[')) {
    hostEnd = authority.find(']');
    // A position of 1 means empty brackets, "[]".
    if (hostEnd == std::string_view::npos || hostEnd == 1) return false;
    for (const char c : authority.substr(1, hostEnd - 1)) {
      const auto u = static_cast<unsigned char>(c);
      if (std::isxdigit(u) == 0 && c != ':' && c != '.') return false;
    }
    // Steps past the bracket so that only the port, if there is one, remains for ValidPort.
    ++hostEnd;
  } else {
    // The host ends at the first colon, so an IPv6 address without brackets fails as a bad port.
    hostEnd = authority.find(':');
    if (hostEnd == std::string_view::npos) hostEnd = authority.size();
    if (hostEnd == 0) return false;
    for (const char c : authority.substr(0, hostEnd)) {
      if (!HostCharacter(static_cast<unsigned char>(c))) return false;
    }
  }
  return ValidPort(authority.substr(hostEnd));
}

// Both parts are views into the address given to SplitAddress and are valid only as long as its
// text.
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
  // A query or fragment may follow the host with no path between; it then opens rest, as in
  // "?q=1".
  const std::size_t found = address.find_first_of("/?#", schemeEnd);
  const std::size_t hostEnd = found == std::string_view::npos ? address.size() : found;
  if (!ValidAuthority(address.substr(schemeEnd, hostEnd - schemeEnd))) return std::nullopt;
  if (found == std::string_view::npos) return Split{address, {}};
  return Split{address.substr(0, hostEnd), address.substr(hostEnd)};
}
}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      // The high four bits give the first digit and the low four the second: a space, 0x20,
      // becomes "%20".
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
  // The path of origin is dropped: an origin ending in ":81/z" and an address ending in "/p?q=1"
  // give ":81/p?q=1" at the end.
  return std::string(source->origin) + std::string(target->rest);
}

}  // namespace engine
