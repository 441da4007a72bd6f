#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Escapes text for use inside an address: letters, digits, '.', '_' and '-' stay as they are,
// every other byte becomes %XX. A value so escaped cannot add a path step, a query key or a
// fragment to the address it goes into.
std::string PercentEncode(std::string_view text);

// The address with its scheme, host and port taken from origin ("http://127.0.0.1:8090/"),
// its path and query kept. Nothing when either is not an http or https address with a plain
// host (name, IPv4, or IPv6 in brackets) and at most a port from 1 to 65535.
std::optional<std::string> ReplaceOrigin(std::string_view address, std::string_view origin);

}  // namespace engine
