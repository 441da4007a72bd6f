/*
 * Checks SdlPlatform::SafeAddress, which decides whether an address may be opened: it returns the
 * address to use, or nullopt to refuse it.
 */
#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlPlatformTest, OnlyWebAddressesOpenAndStoreLinksBecomeTheStorePage) {
  // Accepted web addresses come back unchanged, and a market link turns into the store's https
  // page with the same id. Other schemes, the empty text and addresses holding spaces, quotes,
  // backticks or control characters are refused, whichever of the accepted schemes they use.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://example.com/?a=1&b=2", "http://example.com/?a=1&b=2"},
      {"market://details?id=com.studio.jetski",
       "https://play.google.com/store/apps/details?id=com.studio.jetski"},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {"https://example.com/\"; rm -rf ~", std::nullopt},
      {"https://example.com/\nnext", std::nullopt},
      {"", std::nullopt},
      // Store links pass the same filter as web addresses.
      {"market://details?id=com.x\"; rm -rf ~", std::nullopt},
      {"market://details?id=a`b`", std::nullopt},
      {"market://details?id=a b", std::nullopt},
      {"market://details?id=a'b", std::nullopt},
      {"https://example.com/\x7f", std::nullopt},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(SdlPlatform::SafeAddress(address), expected) << address;
  }
}

}  // namespace
}  // namespace engine
