/*
 * Checks two text functions on addresses with tables of input and expected result. PercentEncode
 * must escape whatever could change the meaning of an address, and ReplaceOrigin gives no value
 * when either of its inputs is unusable.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlTest, PercentEncodeKeepsPlainIdentifiersAndEscapesEverythingElse) {
  // The length of 8 keeps the zero byte and the text after it, where a plain literal would end. A
  // percent sign is escaped itself, so "%41" does not turn into "A" when decoded. Outside ASCII
  // each byte is escaped separately.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"com.wavecrest.reef_diver-2", "com.wavecrest.reef_diver-2"},
      {"../../admin", "..%2F..%2Fadmin"},
      {"a?b&click=1#x", "a%3Fb%26click%3D1%23x"},
      {"two words", "two%20words"},
      {std::string("nl\n\r\0end", 8), "nl%0A%0D%00end"},
      {"%41", "%2541"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(PercentEncode(text), encoded) << text;
}

TEST(UrlTest, ReplaceOriginSwapsSchemeHostAndPortAndKeepsThePath) {
  struct Case {
    std::string address;
    std::string origin;
    std::optional<std::string> result;
  };
  // Only scheme, host and port come from the origin; its own path is dropped, as "/ignored/path"
  // shows. What follows the host in the address is kept, even a query without a slash. Ports run
  // from 1 to 65535, and a colon without a port is refused. An IPv6 host needs both brackets with
  // something between them.
  const std::vector<Case> cases = {
      {"https://promo.example.com/crosspromo/", "http://127.0.0.1:8090",
       "http://127.0.0.1:8090/crosspromo/"},
      {"https://promo.example.com:444/", "http://localhost:9/ignored/path", "http://localhost:9/"},
      {"http://promo.example.com", "https://127.0.0.1:1/", "https://127.0.0.1:1"},
      {"http://promo.example.com?x=1", "http://127.0.0.1:2", "http://127.0.0.1:2?x=1"},
      {"ftp://promo.example.com/", "http://127.0.0.1:2", std::nullopt},
      {"https://promo.example.com/", "file:///etc", std::nullopt},
      {"https://promo.example.com/", "http:///nohost", std::nullopt},
      {"", "http://127.0.0.1:2", std::nullopt},
      {"http://promo.example.com/a", "http://[::1]:8090", "http://[::1]:8090/a"},
      {"http://promo.example.com/a", "http://[::1", std::nullopt},
      {"http://promo.example.com/a", "http://[]:80", std::nullopt},
      {"http://promo.example.com/a", "http://[::1]x", std::nullopt},
      {"http://promo.example.com/a", "http://127.0.0.1:99999", std::nullopt},
      {"http://promo.example.com/a", "http://127.0.0.1:0", std::nullopt},
      {"http://promo.example.com/a", "http://127.0.0.1:65535", "http://127.0.0.1:65535/a"},
      {"http://promo.example.com/a", "http://127.0.0.1:", std::nullopt},
      {"http://promo.example.com/a", "http://127.0.0.1:80:81", std::nullopt},
      {"http://promo.example.com/a", "http://user@127.0.0.1", std::nullopt},
      {"http://promo.example.com/a", "http://:8090", std::nullopt},
      {"http://bad host/a", "http://127.0.0.1:2", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceOrigin(c.address, c.origin), c.result) << c.address << " + " << c.origin;
  }
}

}  // namespace
}  // namespace engine
