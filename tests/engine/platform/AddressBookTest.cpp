/*
 * Exercises a book of named web addresses: parsing it from JSON text or a file, changing entries,
 * and opening them through a platform. Bad input throws nothing at the caller; it leaves entries
 * empty and writes a warning, so the tests read both the book and a LogCapture made before the
 * call. HeadlessPlatform records the addresses it is asked to open, which lets a test check them.
 * The last test reads the address file from the asset folder.
 */
#include "engine/platform/AddressBook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

TEST(AddressBookTest, ReadsTextEntriesAndSkipsOthers) {
  LogCapture capture;
  const AddressBook book = AddressBook::Parse(
      R"({"GamePageAddress": "https://example.com/store/apps/details?id=a.b", "Port": 80})",
      "test.json");
  EXPECT_EQ(book.Get("GamePageAddress"), "https://example.com/store/apps/details?id=a.b");
  // A number and a missing name both read as empty text; the warning below is what tells the bad
  // entry apart.
  EXPECT_EQ(book.Get("Port"), "");
  EXPECT_EQ(book.Get("Missing"), "");
  EXPECT_TRUE(
      capture.Contains(LogLevel::Warning, "Addresses: test.json: Port is not a text; left empty"));
}

// Whether a warning starts with the text.
bool Warned(const LogCapture& capture, std::string_view start) {
  // Only the start is compared, so a case can stop before the JSON parser's own wording.
  return std::any_of(capture.Lines().begin(), capture.Lines().end(), [start](const auto& line) {
    return line.level == LogLevel::Warning && line.text.starts_with(start);
  });
}

TEST(AddressBookTest, BadOrMissingFileGivesAnEmptyBookWithALogLineThatSaysWhere) {
  // Two kinds of failure: text that does not parse, reported with its position, and valid JSON
  // that is not an object. In the 1e400 case the number is too large for a double, and column 12
  // is its last character.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Addresses: bad.json: line 1, column 1: not valid JSON: "},
      {"{", "Addresses: bad.json: line 1, column 1: not valid JSON: "},
      {"{\n  \"A\": 1e400\n}",
       "Addresses: bad.json: line 2, column 12: not valid JSON: number "
       "overflow parsing '1e400'"},
      {"[\"a\"]", "Addresses: bad.json is not a JSON object of names and addresses"},
      {"\"x\"", "Addresses: bad.json is not a JSON object of names and addresses"},
      {"null", "Addresses: bad.json is not a JSON object of names and addresses"},
  };
  for (const auto& [text, warning] : cases) {
    // A new capture for each case, so that an earlier warning can't satisfy a later check.
    LogCapture capture;
    const AddressBook book = AddressBook::Parse(text, "bad.json");
    EXPECT_EQ(book.Get("PrivacyPolicyAddress"), "") << text;
    EXPECT_TRUE(Warned(capture, warning)) << text;
  }
  LogCapture capture;
  const AddressBook missing = AddressBook::Load("/nonexistent/addresses.json");
  EXPECT_EQ(missing.Get("GamePageAddress"), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Addresses: /nonexistent/addresses.json: cannot open the file: No "
                               "such file or directory; links open nothing"));
}

TEST(AddressBookTest, AFifoOrADeviceInPlaceOfTheFileIsRefusedAtOnce) {
  const test_support::TempDir folder;
  const std::filesystem::path fifo = folder.Path() / "fifo.json";
  const std::filesystem::path zero = folder.Path() / "zero.json";
  // No one writes to this pipe, so an ordinary blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end. The link also shows that the target's type counts, not
  // that of the link.
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const auto& file : {fifo, zero}) {
    LogCapture capture;
    EXPECT_EQ(AddressBook::Load(file).Get("GamePageAddress"), "");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "Addresses: " + file.string() + ": is not a regular file; links open nothing"));
  }
}

TEST(AddressBookTest, OverrideReplacesOneEntry) {
  AddressBook book =
      AddressBook::Parse(R"({"A": "https://a.example", "B": "https://b.example"})", "t");
  book.Set("A", "http://localhost:8080");
  // C is not in the parsed text: Set adds a name as well as replacing one.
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
  EXPECT_FALSE(book.Open("Empty", platform));
  EXPECT_FALSE(book.Open("Unset", platform));
  // The exact list shows that the two refused names never reached the platform.
  EXPECT_EQ(platform.openedAddresses(), std::vector<std::string>{"https://a.example"});
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No address set for Unset; nothing opened"));
}

TEST(AddressBookTest, ShippedFileHoldsTheStoreAndPrivacyPages) {
  const AddressBook book =
      AddressBook::Load(std::filesystem::path(JETSKI_ASSET_DIR) / AddressBook::kFileName);
  // Checks the kind of page but not the id that follows.
  EXPECT_NE(book.Get("DeveloperPageAddress").find("/store/apps/developer?id="), std::string::npos);
  EXPECT_NE(book.Get("GamePageAddress").find("/store/apps/details?id="), std::string::npos);
  EXPECT_FALSE(book.Get("PrivacyPolicyAddress").empty());
}

}  // namespace
}  // namespace engine
