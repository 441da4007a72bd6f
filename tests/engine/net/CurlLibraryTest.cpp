/*
 * Opens libcurl at run time and calls it through the function pointers that the wrapper looked up.
 * One test walks a handle through its whole life with the system library, and the other checks
 * that a failed open returns null and logs the cause.
 */
#include "engine/net/desktop/CurlLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(CurlLibrary, TheSystemLibraryOpensWithEveryEntryPoint) {
  const std::unique_ptr<CurlLibrary> curl = CurlLibrary::Open(CurlLibrary::kSystemFile);
  ASSERT_NE(curl, nullptr);
  CURL* easy = curl->easyInit();
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(curl->easySetopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
  EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
  CURLM* multi = curl->multiInit();
  ASSERT_NE(multi, nullptr);
  // Nothing is sent, as no transfer is ever run. The easy handle must leave the multi handle
  // before either is cleaned up.
  EXPECT_EQ(curl->multiAddHandle(multi, easy), CURLM_OK);
  EXPECT_EQ(curl->multiRemoveHandle(multi, easy), CURLM_OK);
  EXPECT_EQ(curl->multiCleanup(multi), CURLM_OK);
  curl->easyCleanup(easy);
}

TEST(CurlLibrary, AMissingOrForeignFileGivesNothingAndSaysWhy) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // The first file does not exist, so loading fails. The second is the math library, which loads
  // but lacks the first function looked up.
  for (const Case& c : {Case{"libcurl-that-is-not-there.so.4", "HTTP: cannot load libcurl"},
                        Case{"libm.so.6", "HTTP: libcurl has no curl_easy_init"}}) {
    const LogCapture log;
    EXPECT_EQ(CurlLibrary::Open(c.file), nullptr) << c.file;
    const auto& lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const LogCapture::Line& line) {
      return line.level == LogLevel::Error && line.text.starts_with(c.reason);
    })) << c.file;
  }
}

}  // namespace
}  // namespace engine
