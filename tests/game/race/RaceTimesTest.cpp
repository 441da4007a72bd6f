/*
 * Checks the rules and texts for race times on plain values, without loading a scene: medals, best
 * times, the lines for the win panel and the brief, and the clock that measures a race. Times are
 * whole milliseconds, while the clock is fed seconds. A time of 0 means that there is none: it
 * earns no medal, sets no best and leaves the win panel's lines empty.
 */
#include "game/race/RaceTimes.h"

#include <gtest/gtest.h>

#include "game/race/RaceClock.h"

namespace {

using game::Medal;
using game::MedalTimes;

// The limits for gold, silver and bronze in milliseconds, from the tightest to the loosest.
const MedalTimes kMedals{22000, 24500, 27000};

TEST(RaceTimes, AMedalIsEarnedAtOrUnderItsTime) {
  struct Case {
    int ms;
    MedalTimes times;
    Medal medal;
  };
  for (const Case& c : {
           Case{1, kMedals, Medal::Gold}, Case{22000, kMedals, Medal::Gold},
           Case{22001, kMedals, Medal::Silver}, Case{24500, kMedals, Medal::Silver},
           Case{27000, kMedals, Medal::Bronze}, Case{27001, kMedals, Medal::None},
           Case{0, kMedals, Medal::None},  // no time: no race was won
           Case{1, MedalTimes{}, Medal::None},
           Case{1, MedalTimes{22000, 0, 27000}, Medal::None},  // a half-set level has none
       }) {
    EXPECT_EQ(game::MedalFor(c.ms, c.times), c.medal) << c.ms;
  }
}

// The result is optional: it is empty once gold is held and for a level without medal times.
// Callers have to check it before reading the medal or its time.
TEST(RaceTimes, TheNextMedalIsTheOneAboveTheOneHeld) {
  EXPECT_EQ(game::NextMedal(Medal::None, kMedals)->medal, Medal::Bronze);
  EXPECT_EQ(game::NextMedal(Medal::None, kMedals)->timeMs, 27000);
  EXPECT_EQ(game::NextMedal(Medal::Bronze, kMedals)->medal, Medal::Silver);
  EXPECT_EQ(game::NextMedal(Medal::Silver, kMedals)->timeMs, 22000);
  EXPECT_FALSE(game::NextMedal(Medal::Gold, kMedals).has_value());
  EXPECT_FALSE(game::NextMedal(Medal::None, MedalTimes{}).has_value());
}

TEST(RaceTimes, ANewBestIsStrictlyFasterOrTheFirst) {
  struct Case {
    int time;
    int stored;
    bool newBest;
  };
  // A stored time of 0 or less counts as no best yet, so the first real time wins. An equal time
  // is no new best, and a time of 0 never is one, even against an empty store.
  for (const Case& c : {Case{24310, 0, true}, Case{24310, -5, true}, Case{24310, 25510, true},
                        Case{24310, 24310, false}, Case{25510, 24310, false}, Case{0, 0, false}}) {
    EXPECT_EQ(game::IsNewBest(c.time, c.stored), c.newBest) << c.time << " against " << c.stored;
  }
}

TEST(RaceTimes, SecondsAndGainsShowHundredths) {
  struct Case {
    int ms;
    const char* text;
  };
  // Milliseconds are rounded to the nearest hundredth, not cut off: 5 ms shows as 0.01 and 4 ms as
  // 0.00.
  for (const Case& c : {Case{24310, "24.31"}, Case{1200, "1.20"}, Case{5, "0.01"}, Case{4, "0.00"},
                        Case{0, "0.00"}, Case{600000, "600.00"}}) {
    EXPECT_EQ(game::FormatSeconds(c.ms), c.text) << c.ms;
  }
  // The sign is chosen after rounding. A gain of 4 ms rounds to nothing and so shows no plus, and
  // -4 shows no minus.
  for (const Case& c : {
           Case{-840, "-0.84"},
           Case{-835, "-0.84"},  // halves round away from zero
           Case{1200, "+1.20"},
           Case{5, "+0.01"},
           Case{4, "0.00"},  // level: no sign and no colour
           Case{-4, "0.00"},
           Case{0, "0.00"},
       }) {
    EXPECT_EQ(game::FormatGain(c.ms), c.text) << c.ms;
  }
}

TEST(RaceTimes, ThePanelLineGivesTheTimeAndTheGainOnTheBest) {
  // The gain is the new time less the old best: 24310 - 25510 = -1200 ms, so a minus means faster.
  // Without an old best there is nothing to compare and the gain is left out.
  EXPECT_EQ(game::CompletionLine(24310, 25510), "NEW BEST 24.31 s, -1.20 s");
  EXPECT_EQ(game::CompletionLine(24310, 0), "NEW BEST 24.31 s");
  EXPECT_EQ(game::CompletionLine(25510, 24310), "TIME 25.51 s, +1.20 s");
  EXPECT_EQ(game::CompletionLine(24310, 24310), "TIME 24.31 s, 0.00 s");
  EXPECT_EQ(game::CompletionLine(0, 24310), "") << "a win that was never timed shows no time";
}

TEST(RaceTimes, ThePanelNamesTheMedalOrTheBronzeTimeMissed) {
  EXPECT_EQ(game::MedalLine(21000, kMedals), "GOLD MEDAL");
  EXPECT_EQ(game::MedalLine(27000, kMedals), "BRONZE MEDAL");
  EXPECT_EQ(game::MedalLine(30000, kMedals), "NO MEDAL: BRONZE IN 27.00 s");
  EXPECT_EQ(game::MedalLine(21000, MedalTimes{}), "");
  EXPECT_EQ(game::MedalLine(0, kMedals), "");
}

TEST(RaceTimes, TheBriefShowsTheBestAndTheNextTarget) {
  struct Case {
    int best;
    MedalTimes times;
    const char* line;
  };
  // The medal in brackets comes from the best time, and the target is the next one up: 26000 is
  // within bronze at 27000 but over silver at 24500. With gold held, or without medal times, the
  // target is dropped.
  for (const Case& c : {
           Case{0, kMedals, "NO BEST TIME YET   NEXT: BRONZE 27.00 s"},
           Case{30000, kMedals, "BEST 30.00 s   NEXT: BRONZE 27.00 s"},
           Case{26000, kMedals, "BEST 26.00 s (BRONZE)   NEXT: SILVER 24.50 s"},
           Case{24310, kMedals, "BEST 24.31 s (SILVER)   NEXT: GOLD 22.00 s"},
           Case{21000, kMedals, "BEST 21.00 s (GOLD)"},
           Case{21000, MedalTimes{}, "BEST 21.00 s"},
           Case{0, MedalTimes{}, ""},
       }) {
    EXPECT_EQ(game::BriefLine(c.best, c.times), c.line);
  }
}

TEST(RaceClock, CountsWholeMillisecondsFromTheStartAndKeepsEachLap) {
  game::RaceClock clock;
  // Before the first start the clock reads 0 whatever time it is given.
  EXPECT_EQ(clock.ElapsedMs(5.0), 0);
  EXPECT_EQ(clock.LastLapMs(), 0);
  clock.Start(10.0);
  EXPECT_EQ(clock.ElapsedMs(9.0), 0) << "never negative";
  // A sum of float steps lands a hair off the whole step; it still reads as that step.
  EXPECT_EQ(clock.ElapsedMs(10.0 + 0.02 * 3 - 1e-9), 60);
  // A lap is the time since the start, not since the lap before: 14.02 - 10 gives 4020 ms, not
  // 1520.
  EXPECT_EQ(clock.Lap(12.5), 2500);
  EXPECT_EQ(clock.Lap(14.02), 4020);
  EXPECT_EQ(clock.laps(), (std::vector<int>{2500, 4020}));
  EXPECT_EQ(clock.LastLapMs(), 4020);
  clock.Start(20.0);
  EXPECT_TRUE(clock.laps().empty()) << "a new race starts without laps";
}

}  // namespace
