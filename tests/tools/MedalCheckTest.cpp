/*
 * Checks how medal times are derived from the autopilot's time and the level's limit, and how a
 * set of times is judged. The first test passes derived times to the judge and expects no
 * complaint, then pins one exact result; the second gives the judge hand-written times and looks
 * for the matching message. Medal and autopilot times are in milliseconds, limits in whole
 * seconds.
 */
#include "tools/level_checker/MedalCheck.h"

#include <gtest/gtest.h>

namespace {

using game::MedalTimes;

TEST(MedalCheck, DerivedTimesAreOrderedReachableAndInsideTheLimit) {
  struct Case {
    int autopilotMs;
    int limit;
  };
  // Roomy, tight (the limit caps bronze) and very tight levels.
  for (const Case& c : {Case{20340, 33}, Case{27820, 34}, Case{29400, 34}, Case{39640, 53}}) {
    const MedalTimes times = tools::DeriveMedals(c.autopilotMs, c.limit);
    EXPECT_TRUE(tools::MedalProblems(times, c.autopilotMs, c.limit).empty())
        << c.autopilotMs << " ms in " << c.limit << " s";
    EXPECT_EQ(times.gold % 500, 0);
    // Gold leaves 8% over the autopilot, less 1 ms of tolerance: 20340 ms needs at least 21966.2,
    // and 22000 passes.
    EXPECT_GE(times.gold, c.autopilotMs * 1.08 - 1);
    EXPECT_LE(times.bronze, c.limit * 1000 - 500);
  }
  const MedalTimes roomy = tools::DeriveMedals(20340, 33);
  EXPECT_EQ(roomy.gold, 22000);
  EXPECT_EQ(roomy.silver, 24500);
  EXPECT_EQ(roomy.bronze, 27000);
}

TEST(MedalCheck, NamesWhatIsWrong) {
  struct Case {
    MedalTimes times;
    int autopilotMs;
    const char* problem;
  };
  // Silver equal to gold counts as out of order, and an autopilot time of 0 stands for no win.
  for (const Case& c : {
           Case{{}, 20000, "no medal times"},
           Case{{22000, 0, 27000}, 20000, "a medal time is missing"},
           Case{{24500, 22000, 27000},
                20000,
                "medal times out of order: gold 24.50 s, silver 22.00 s, bronze 27.00 s"},
           Case{{22000, 22000, 27000},
                20000,
                "medal times out of order: gold 22.00 s, silver 22.00 s, bronze 27.00 s"},
           Case{{22000, 24500, 34000}, 20000, "bronze 34.00 s is over the time limit of 33 s"},
           Case{{22000, 24500, 27000},
                22020,
                "gold 22.00 s is faster than the autopilot's 22.02 s on the recommended jet ski"},
           Case{{22000, 24500, 27000}, 0, "the autopilot did not win on the recommended jet ski"},
       }) {
    const std::vector<std::string> problems = tools::MedalProblems(c.times, c.autopilotMs, 33);
    // Searches the list instead of comparing it whole, so a row may raise further problems.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << c.problem << " not among " << ::testing::PrintToString(problems);
  }
  EXPECT_TRUE(tools::MedalProblems({22000, 24500, 27000}, 22000, 33).empty())
      << "a gold equal to the autopilot's time is reachable";
}

}  // namespace
