/*
 * Checks the line that explains a lost race, first as a plain function and then on the panel of a
 * real race. The first test gives Describe hand-made standings and compares the exact text. The
 * others start a race on the fixture scene, bring about a timeout, missing stunts or a barrel hit,
 * and read the failure panel, which also covers how the level works out the numbers.
 */
#include "game/race/FailureDetail.h"

#include <gtest/gtest.h>

#include "engine/physics/Reports.h"
#include "engine/ui/Text.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "tests/support/RaceHarness.h"

namespace {

using game::FailureDetail;
using game::RaceStanding;
namespace reasons = game::reasons;

struct DetailCase {
  std::string_view reason;
  RaceStanding standing;
  const char* line;
};

TEST(FailureDetail, GivesTheNumbersBehindEachReason) {
  // The base case. The standings below copy it and change only the fields that matter to them.
  RaceStanding third;  // heading for checkpoint 4 of 5, 1 of 2 stunts
  third.checkpointsTaken = 3;
  third.checkpointTotal = 5;
  third.stuntsDone = 1;
  third.stuntTotal = 2;
  third.secondsShort = 2.34F;
  third.timeLimit = 40.0F;
  third.metresLeft = 96.4F;
  third.landingTilt = 70.6F;
  third.crashTiltLimit = 55.0F;
  third.maxHealth = 100.0F;
  RaceStanding noPace = third;
  noPace.checkpointsTaken = 0;
  // A negative value means that no pace is known, so the line gives the gates and metres left
  // instead of seconds.
  noPace.secondsShort = -1.0F;
  RaceStanding justShort = third;
  // Would round to 0.0 s, which reads as no shortfall at all; the line shows at least 0.1.
  justShort.secondsShort = 0.01F;
  // Circling near a gate: the pace over the course is next to nothing, the projection huge.
  RaceStanding circled = third;
  circled.checkpointsTaken = 1;
  // Longer than the whole 40 s limit, so the projection gives way to the course left. The 414 m
  // appear as 410, while the 96.4 m of the case without a pace appear as 96.
  circled.secondsShort = 162.8F;
  circled.metresLeft = 414.0F;
  RaceStanding atTheLimit = third;
  // Exactly the limit still counts as a usable projection; only a larger value switches to gates
  // and metres.
  atTheLimit.secondsShort = 40.0F;
  RaceStanding lastGate = circled;
  lastGate.checkpointsTaken = 4;
  lastGate.metresLeft = 7.6F;
  RaceStanding allTaken = third;  // the clock ran out on the last stretch after the last gate
  // The next checkpoint would be number 6 of 5, so the line has to stay at the last one, 5.
  allTaken.checkpointsTaken = 5;
  for (const DetailCase& c : {
           DetailCase{reasons::kOutOfTime, third, "Checkpoint 4 of 5, 2.3 s short"},
           DetailCase{reasons::kOutOfTime, noPace, "5 gates and 96 m to go"},
           DetailCase{reasons::kOutOfTime, circled, "4 gates and 410 m to go"},
           DetailCase{reasons::kOutOfTime, atTheLimit, "Checkpoint 4 of 5, 40.0 s short"},
           DetailCase{reasons::kOutOfTime, lastGate, "1 gate and 8 m to go"},
           DetailCase{reasons::kOutOfTime, justShort, "Checkpoint 4 of 5, 0.1 s short"},
           DetailCase{reasons::kBarrel, allTaken, "Barrel hit at checkpoint 5"},
           DetailCase{reasons::kStuntsMissing, third, "1 of 2 stunts done"},
           DetailCase{reasons::kBarrel, third, "Barrel hit at checkpoint 4"},
           DetailCase{reasons::kCrashed, third, "Landed at 71 degrees (limit 55)"},
           DetailCase{reasons::kExploded, third,
                      "Health ran out after 100 hits; the next bump blew it up"},
           DetailCase{"Something else", third, ""},
       }) {
    // Also covers a reason the function does not know, which gives an empty line rather than a
    // guess.
    EXPECT_EQ(FailureDetail::Describe(c.reason, c.standing), c.line) << c.reason;
  }
}

class FailureLineTest : public ::testing::Test {
 protected:
  // Level and boat are chosen before the load, so that the race is set up with them. Each call
  // loads the scene anew; references taken from an earlier race must not be used after it.
  void Start(int level, int boat = 1) {
    h.progress().SetLevelNo(level);
    h.progress().SetSelectedBoat(boat);
    h.LoadRaceFixture();
    h.Frames(1);
    gc().GameStart();
  }
  game::GameController& gc() { return h.Get<game::GameController>("GameController"); }
  std::string Line() { return h.Get<engine::Text>("UI/LevelFailedPanel/DetailText").text; }

  test_support::GameHarness h;
};

TEST_F(FailureLineTest, ATimeoutSaysHowFarTheRestWasAtThePlayersPace) {
  // Two gates 40 m apart straight ahead; a 60 s clock.
  Start(1);
  game::LevelManager& level = *gc().CurrentLevel();
  h.Seconds(10.0);
  // 20 m in 10 s is 2 m/s: the 60 m left take 30 s.
  EXPECT_NEAR(level.SecondsShort({0.0F, 0.0F, 20.0F}), 30.0F, 1e-3F);
  EXPECT_LT(level.SecondsShort({0.0F, 0.0F, 0.0F}), 0.0F) << "no pace yet";
  // Moves the race on to the second gate by hand, without passing the first. It is set back to 0
  // before the timeout, so that the panel counts both gates as still to go.
  level.currentCheckPoint = 1;
  // 60 m in 10 s is 6 m/s: the 20 m to the second gate take 3.33 s.
  EXPECT_NEAR(level.SecondsShort({0.0F, 0.0F, 60.0F}), 3.3333F, 1e-3F);

  level.currentCheckPoint = 0;
  // With the 10 s already run this makes 61 s, just past the 60 s clock.
  h.Seconds(51.0);
  ASSERT_TRUE(gc().isFailed());
  EXPECT_EQ(Line(), "2 gates and 80 m to go") << "the jet ski never moved";
}

TEST_F(FailureLineTest, ATimeoutAfterCirclingGivesTheCourseLeftNotAProjection) {
  // 10 m made good toward gate 1 over a 60 s clock: the rest at that pace would take 420 s.
  Start(1);
  engine::Transform& boat = gc().currentBoat->transform();
  boat.SetPosition({0.0F, 0.0F, 10.0F});
  // Keeps the jet ski's controller from moving it away from the 10 m mark while the clock runs
  // out.
  gc().CurrentJetSki()->SetEnabled(false);
  h.Seconds(61.5);
  ASSERT_TRUE(gc().isFailed());
  // The projected 420 s exceed the 60 s limit, so the line gives the course left: 80 - 10 = 70 m.
  EXPECT_EQ(Line(), "2 gates and 70 m to go");
}

TEST_F(FailureLineTest, MissingStuntsAndABarrelGiveTheirCounts) {
  Start(2, 2);
  gc().CurrentLevel()->StuntDone();
  engine::TriggerReport report;
  // The hull must belong to the boat chosen in Start, here number 2.
  report.otherObject = &h.Object("PlayerBoats/JetSki2/Hull");
  h.Get<game::Checkpoint>("Levels/Level2/CheckPoint_1").OnTriggerEnter(report);
  EXPECT_EQ(Line(), "1 of 2 stunts done");

  Start(1);
  // Created after Start, because the load would not carry over an object from the previous scene.
  // It needs no collider: the contact is handed to the controller directly.
  engine::GameObject& barrel = h.scene().CreateObject("Barrel");
  barrel.SetTag("Explosion");
  engine::ContactReport contact;
  contact.otherObject = &barrel;
  gc().CurrentJetSki()->OnCollisionEnter(contact);
  EXPECT_EQ(Line(), "Barrel hit at checkpoint 1");
}

}  // namespace
