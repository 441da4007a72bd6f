/*
 * Covers AddressBook, a table of named web addresses read from JSON. Parse and Load fill it, Set
 * overrides single entries, Get looks a name up and Open passes the address on to a platform. Bad
 * input gives empty answers and a warning in the log instead of a failure, and LogCapture lets the
 * tests read those warnings.
 */
#include "engine/platform/AddressBook.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine {
namespace {

// A value that isn't a text is dropped with a warning while its neighbours are kept. Get answers
// an empty text for it, just as for a name that was not in the file.
TEST(AddressBookTest, ReadsTextEntriesAndSkipsOthers) {
  LogCapture capture;
  const AddressBook book = AddressBook::Parse(
      R"({"GamePageAddress": "https://example.com/store/apps/details?id=a.b", "Port": 80})",
      "test.json");
  EXPECT_EQ(book.Get("GamePageAddress"), "https://example.com/store/apps/details?id=a.b");
  EXPECT_EQ(book.Get("Port"), "");
  EXPECT_EQ(book.Get("Missing"), "");
  EXPECT_TRUE(
      capture.Contains(LogLevel::Warning, "Addresses: test.json: Port is not a text; left empty"));
}

TEST(AddressBookTest, BadOrMissingFileGivesAnEmptyBookWithALogLine) {
  // The first two texts are not valid JSON; the other three are, but hold no object. The capture
  // is made anew in each round, so every text has to log its own warning.
  for (const char* text : {"", "{", "[\"a\"]", "\"x\"", "null"}) {
    LogCapture capture;
    const AddressBook book = AddressBook::Parse(text, "bad.json");
    EXPECT_EQ(book.Get("PrivacyPolicyAddress"), "") << text;
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "Addresses: bad.json is not a JSON object of names and addresses; links open nothing"))
        << text;
  }
  LogCapture capture;
  const AddressBook missing = AddressBook::Load("/nonexistent/addresses.json");
  EXPECT_EQ(missing.Get("GamePageAddress"), "");
  EXPECT_TRUE(capture.Contains(
      LogLevel::Warning, "Addresses: cannot read /nonexistent/addresses.json; links open nothing"));
}

TEST(AddressBookTest, OverrideReplacesOneEntry) {
  AddressBook book =
      AddressBook::Parse(R"({"A": "https://a.example", "B": "https://b.example"})", "t");
  book.Set("A", "http://localhost:8080");
  // Set also adds a name the file did not have.
  book.Set("C", "https://c.example");
  EXPECT_EQ(book.Get("A"), "http://localhost:8080");
  EXPECT_EQ(book.Get("B"), "https://b.example");
  EXPECT_EQ(book.Get("C"), "https://c.example");
}

TEST(AddressBookTest, OpensThroughThePlatformAndNeverAnEmptyAddress) {
  HeadlessPlatform platform;
  AddressBook book = AddressBook::Parse(R"({"A": "https://a.example", "Empty": ""})", "t");
  LogCapture capture;
  EXPECT_TRUE(book.Open("A", platform));
  // An entry with an empty address and a name without an entry are both refused. The platform's
  // list below shows that neither reached it.
  EXPECT_FALSE(book.Open("Empty", platform));
  EXPECT_FALSE(book.Open("Unset", platform));
  EXPECT_EQ(platform.openedAddresses(), std::vector<std::string>{"https://a.example"});
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No address set for Unset; nothing opened"));
}

// Reads the real asset file, so edits to it must keep these three names and the store paths.
TEST(AddressBookTest, ShippedFileHoldsTheStoreAndPrivacyPages) {
  const AddressBook book =
      AddressBook::Load(std::filesystem::path(JETSKI_ASSET_DIR) / AddressBook::kFileName);
  EXPECT_NE(book.Get("DeveloperPageAddress").find("/store/apps/developer?id="), std::string::npos);
  EXPECT_NE(book.Get("GamePageAddress").find("/store/apps/details?id="), std::string::npos);
  EXPECT_FALSE(book.Get("PrivacyPolicyAddress").empty());
}

}  // namespace
}  // namespace engine
