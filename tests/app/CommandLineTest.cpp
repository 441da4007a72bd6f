/*
 * Feeds lists of arguments to ParseCommandLine and checks what comes back. Good rows must leave
 * the error empty, and then a small check function looks at the options that row is about. Bad
 * rows compare the whole error text, so a change of wording in the parser has to be made here too.
 * The lists hold no program name: the first element is already read as an option.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"

namespace app {
namespace {

// The check is a plain function pointer, so the lambdas in the table must capture nothing. Each
// one holds its expected values as literals.
struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  void (*check)(const Options&);
};

class CommandLineTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineTest, ReadsTheOptions) {
  const ParseResult result = ParseCommandLine(GetParam().args);
  // This has to be an ASSERT: after a failed parse the options mean little, and the row's check
  // would only add misleading failures.
  ASSERT_EQ(result.error, "");
  GetParam().check(result.options);
}

// GoogleTest needs the names in a suite to be unique and made of letters, digits and underscores,
// which is why rows carry a name of their own.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        GoodCase{"Nothing",
                 {},
                 [](const Options& o) {
                   EXPECT_FALSE(o.headless);
                   EXPECT_EQ(o.scene, 0);
                   EXPECT_FALSE(o.seconds);
                   // Without --data-dir the field tests false, so the program can tell that no
                   // folder was given.
                   EXPECT_FALSE(o.dataDir);
                   // A run without --seed uses the same seed as one with --seed 1.
                   EXPECT_EQ(o.seed, 1U);
                 }},
        GoodCase{"Help", {"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        GoodCase{"ShortHelp", {"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        GoodCase{"Version", {"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
        GoodCase{"Headless",
                 {"--headless", "--fresh-data", "--fullscreen", "--fps"},
                 [](const Options& o) {
                   // Four flags in a row show that none of them takes the next word as its value:
                   // if --headless did, freshData would stay false.
                   EXPECT_TRUE(o.fps);
                   EXPECT_TRUE(o.headless);
                   EXPECT_TRUE(o.freshData);
                   EXPECT_TRUE(o.fullscreen);
                 }},
        GoodCase{"Values",
                 {"--scene", "1", "--seconds", "2.5", "--seed", "7", "--data-dir", "/tmp/d",
                  "--scenario", "a.scn", "--assets", "/a", "--screenshot", "s.png", "--frame-log",
                  "f.log"},
                 [](const Options& o) {
                   EXPECT_EQ(o.scene, 1);
                   // 2.5 has an exact binary form, so plain equality is enough here.
                   EXPECT_EQ(o.seconds, 2.5);
                   EXPECT_EQ(o.seed, 7U);
                   EXPECT_EQ(o.dataDir, "/tmp/d");
                   EXPECT_EQ(o.scenario, "a.scn");
                   EXPECT_EQ(o.assetDir, "/a");
                   EXPECT_EQ(o.screenshot, "s.png");
                   EXPECT_EQ(o.frameLog, "f.log");
                 }},
        GoodCase{"Window",
                 {"--window", "480x800"},
                 [](const Options& o) {
                   // The number before the x is the width and the one after it the height.
                   EXPECT_EQ(o.windowWidth, 480);
                   EXPECT_EQ(o.windowHeight, 800);
                 }},
        GoodCase{
            "ZeroSeconds", {"--seconds", "0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
        GoodCase{"AWeekOfSeconds",
                 {"--seconds", "604800"},
                 [](const Options& o) { EXPECT_EQ(o.seconds, 604800.0); }},
        GoodCase{"PromoServer",
                 {"--promo-server", "http://127.0.0.1:8090"},
                 [](const Options& o) { EXPECT_EQ(o.promoServer, "http://127.0.0.1:8090"); }},
        GoodCase{"PromoServerOnIpv6",
                 {"--promo-server", "http://[::1]:65535"},
                 [](const Options& o) { EXPECT_EQ(o.promoServer, "http://[::1]:65535"); }}),
    [](const auto& test) { return std::string(test.param.name); });

// Rows have no name field; the test's name is made from the arguments by NameFrom.
struct BadCase {
  std::vector<std::string> args;
  const char* error;
};

// Shared by the rows whose scheme is accepted but whose host or port is not: an unclosed [::1 and
// port 99999, which is above 65535. An address without http or https gets a different message.
constexpr const char* kBadPromoHost =
    "--promo-server needs a host name or address and at most a port from 1 to 65535, such as "
    "http://127.0.0.1:8090 or http://[::1]:8090";

// GoogleTest ties a parameterized suite to one parameter type, so the bad rows need a fixture
// class apart from CommandLineTest.
class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, NamesTheProblem) {
  EXPECT_EQ(ParseCommandLine(GetParam().args).error, GetParam().error);
}

// The --seconds rows tell two faults apart. "soon", "-1" and "inf" are no number of seconds, while
// 1e308 is finite and so gets the message about the limit. The limit itself is allowed: 604800
// passes among the good rows and 604800.5 fails here. 10x10 has the right form but is still
// refused, with the same message as a malformed size.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option --bogus"},
                      BadCase{{"headless"}, "unknown option headless"},
                      BadCase{{"--scene"}, "--scene needs a value"},
                      BadCase{{"--scene", "-1"}, "--scene needs a build index"},
                      BadCase{{"--scene", "1x"}, "--scene needs a build index"},
                      BadCase{{"--seconds", "soon"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "-1"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "inf"}, "--seconds needs a number of seconds"},
                      BadCase{{"--seconds", "1e308"}, "--seconds allows at most 604800 (a week)"},
                      BadCase{{"--seconds", "604800.5"},
                              "--seconds allows at most 604800 (a week)"},
                      BadCase{{"--seed", "x"}, "--seed needs a whole number"},
                      BadCase{{"--window", "800"}, "--window needs a size such as 1280x720"},
                      BadCase{{"--window", "800x"}, "--window needs a size such as 1280x720"},
                      BadCase{{"--window", "10x10"}, "--window needs a size such as 1280x720"},
                      BadCase{{"--window", "-800x600"}, "--window needs a size such as 1280x720"},
                      BadCase{{"--promo-server", "127.0.0.1:8090"},
                              "--promo-server needs an http or https address"},
                      BadCase{{"--promo-server", "file:///tmp/promo"},
                              "--promo-server needs an http or https address"},
                      BadCase{{"--promo-server", "http://[::1"}, kBadPromoHost},
                      BadCase{{"--promo-server", "http://127.0.0.1:99999"}, kBadPromoHost},
                      BadCase{{"--headless", "--data-dir"}, "--data-dir needs a value"},
                      BadCase{{"--frame-log"}, "--frame-log needs a value"}),
    ::test::NameFrom<&BadCase::args>());

}  // namespace
}  // namespace app
