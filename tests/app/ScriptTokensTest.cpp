/*
 * Checks how one line of a scenario script becomes words, and how single words are read as numbers
 * and flags. SplitScriptLine returns either tokens or an error text; the readers return whether
 * they succeeded and write the value through their second argument. Quote goes the other way and
 * puts a text into the quoted form that the splitter reads.
 */
#include "app/ScriptTokens.h"

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"

namespace app {
namespace {

// The two lists run in parallel: quoted[i] tells whether words[i] was written in quotes.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

class SplitScriptLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScriptLineTest, SplitsIntoWords) {
  const ScriptLine line = SplitScriptLine(GetParam().line);
  ASSERT_EQ(line.error, "");
  std::vector<std::string> words;
  std::vector<bool> quoted;
  // Copies the tokens into two plain vectors so that they can be compared, and printed on failure,
  // as a whole.
  for (const ScriptToken& token : line.tokens) {
    words.push_back(token.text);
    quoted.push_back(token.quoted);
  }
  EXPECT_EQ(words, GetParam().words);
  EXPECT_EQ(quoted, GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitScriptLineTest,
    ::testing::Values(SplitCase{"", {}, {}}, SplitCase{"   # only a comment", {}, {}},
                      SplitCase{"  wait\t1.5  ", {"wait", "1.5"}, {false, false}},
                      SplitCase{
                          "click Menu/Play # press it", {"click", "Menu/Play"}, {false, false}},
                      SplitCase{R"(expect text A/B "Level 1 # of 15")",
                                {"expect", "text", "A/B", "Level 1 # of 15"},
                                {false, false, false, true}},
                      SplitCase{R"(call * T.Say "say \"hi\" \\o/")",
                                {"call", "*", "T.Say", R"(say "hi" \o/)"},
                                {false, false, false, true}},
                      SplitCase{R"(x "" "5")", {"x", "", "5"}, {false, true, true}}),
    ::test::NameFrom<&SplitCase::line>());

// The first of the pair is the script line, the second the error expected for it.
class SplitScriptLineErrorTest
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SplitScriptLineErrorTest, ReportsTheProblem) {
  EXPECT_EQ(SplitScriptLine(GetParam().first).error, GetParam().second);
}

// In the second row the raw string holds a backslash and the letter n, not a line break. The tests
// are named after the messages, so two rows with the same message would clash.
INSTANTIATE_TEST_SUITE_P(
    Errors, SplitScriptLineErrorTest,
    ::testing::Values(std::pair{R"(expect log "open)", "a text is missing its closing quote"},
                      std::pair{R"(expect log "a\nb")",
                                "unknown escape in a text (only \\\" and \\\\)"},
                      std::pair{R"(expect log "a"b)", "a text must be followed by a space"},
                      std::pair{R"(expect log a"b")", "a quote inside a word"}),
    [](const auto& test) { return ::test::CaseName(test.param.second); });

TEST(ScriptWordsTest, ReadNumbersAndFlagsOnlyWhenTheWholeWordIsOne) {
  int whole = 0;
  EXPECT_TRUE(ReadInt("-12", whole));
  EXPECT_EQ(whole, -12);
  // Refused outright and not cut down to 1. The tests do not look at the output variable after a
  // failure, so they promise nothing about its value.
  EXPECT_FALSE(ReadInt("1.5", whole));
  EXPECT_FALSE(ReadInt("", whole));
  double number = 0.0;
  EXPECT_TRUE(ReadNumber("0.25", number));
  EXPECT_EQ(number, 0.25);
  EXPECT_FALSE(ReadNumber("1s", number));
  // Common number parsers accept "nan", so ReadNumber has to turn it away itself.
  EXPECT_FALSE(ReadNumber("nan", number));
  bool flag = false;
  EXPECT_TRUE(ReadBool("true", flag));
  EXPECT_TRUE(flag);
  // Case matters: only the lower-case spelling is read.
  EXPECT_FALSE(ReadBool("True", flag));
  EXPECT_EQ(Quote(R"(a "b" \c)"), R"("a \"b\" \\c")");
}

}  // namespace
}  // namespace app
