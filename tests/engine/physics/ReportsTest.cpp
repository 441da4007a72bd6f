/*
 * Checks which trigger and collision reports the physics world hands out, to whom and how often.
 * Fixtures build a small scene with a ReportLog on each side, and the tests step it to a known
 * moment, change something and count the entries. Most motion is at a constant 10 m/s, which is
 * 0.2 m per step, so step counts translate directly into positions. Later tests cover changes made
 * from inside a report and the layer matrix that decides which colliders meet.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Kind = ReportLog::Kind;

constexpr int kMarkerLayer = 8;
constexpr int kStuntBoxLayer = 9;

// Returns the collider so that a caller can go on to set its layer.
engine::BoxCollider& Box(engine::GameObject& object, Vec3 size, bool trigger = false) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

// A trigger volume 2 m thick across the x axis at the origin, and a ball that will fly through it
// along +x at 10 m/s from x = -5.
class TriggerPassTest : public ::testing::Test {
 protected:
  TriggerPassTest()
      : volume_(s_.Object("Volume")),
        ball_(s_.Object("Ball", Vec3(-5.0F, 0.0F, 0.0F))),
        volumeLog_(volume_.AddComponent<ReportLog>()),
        ballLog_(ball_.AddComponent<ReportLog>()) {
    Box(volume_, Vec3(2.0F, 10.0F, 10.0F), true);
    ball_.AddComponent<engine::SphereCollider>().radius = 0.5F;
    // The volume spans x = -1 to 1 and the ball's radius is 0.5, so they overlap while the ball's
    // centre is between -1.5 and 1.5. At 0.2 m per step that is from about step 18 to step 33;
    // step 25 has the ball at x = 0.
    s_.Body(ball_).SetVelocity({10.0F, 0.0F, 0.0F});
  }

  // Must stay the first member: the references below are initialised from objects it creates.
  PhysicsTestScene s_;
  engine::GameObject& volume_;
  engine::GameObject& ball_;
  ReportLog& volumeLog_;
  ReportLog& ballLog_;
};

TEST_F(TriggerPassTest, OneEntryAndOneExitOnBothSides) {
  s_.Steps(25);  // 3 m along: the ball is inside
  ASSERT_EQ(volumeLog_.entries.size(), 1U);
  EXPECT_EQ(volumeLog_.entries[0].kind, Kind::TriggerEnter);
  EXPECT_EQ(volumeLog_.entries[0].otherObject, "Ball");
  // Each side sees the report from its own point of view: its own collider in one field and the
  // opposite object in the other.
  EXPECT_EQ(volumeLog_.entries[0].collider, volume_.GetComponent<engine::Collider>());
  ASSERT_EQ(ballLog_.entries.size(), 1U);
  EXPECT_EQ(ballLog_.entries[0].otherObject, "Volume");
  // 75 steps in all take the ball to about x = 10, well past the volume.
  s_.Steps(50);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerEnter), 1);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerExit), 1);
  EXPECT_EQ(ballLog_.Count(Kind::TriggerExit), 1);
  EXPECT_EQ(volumeLog_.entries.size(), 2U);
  EXPECT_GT(ball_.transform().position().x, 5.0F) << "a trigger stops nothing";
}

TEST_F(TriggerPassTest, AnInactiveTriggerReportsNothing) {
  volume_.SetActive(false);
  // Enough steps to cross the whole volume, so an entry or exit would have had its chance.
  s_.Steps(75);
  EXPECT_TRUE(volumeLog_.entries.empty());
  EXPECT_TRUE(ballLog_.entries.empty());
}

// An exit is reported when the two come apart, not when one side is switched off. Code that counts
// entries against exits must therefore handle the switching off itself.
TEST_F(TriggerPassTest, SwitchedOffWithTheBallInsideItReportsNoExit) {
  s_.Steps(25);
  ASSERT_EQ(volumeLog_.Count(Kind::TriggerEnter), 1);
  volume_.GetComponent<engine::Collider>()->SetEnabled(false);
  s_.Steps(50);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerExit), 0);
  EXPECT_EQ(ballLog_.Count(Kind::TriggerExit), 0);
}

// The same rule from the other side: here the moving body goes away while the trigger stays.
TEST_F(TriggerPassTest, ABodyDeactivatedInsideReportsNoExit) {
  s_.Steps(25);
  ball_.SetActive(false);
  s_.Steps(5);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerExit), 0);
  EXPECT_EQ(ballLog_.Count(Kind::TriggerExit), 0);
}

// Switches its own collider off on entry, as the action camera's volume does.
class SwitchOffOnEntry : public engine::Component {
  ENGINE_COMPONENT(SwitchOffOnEntry)
 public:
  void OnTriggerEnter(const engine::TriggerReport& report) override {
    // Runs in the middle of handing out the report, so the collider changes state while the
    // physics world is still working with this pair.
    report.collider->SetEnabled(false);
  }
};

TEST_F(TriggerPassTest, SwitchingOffDuringTheEntryReportIsSafeAndSilent) {
  volume_.AddComponent<SwitchOffOnEntry>();
  // The ball would leave at about step 33. Running to step 75 shows that the disabled collider
  // gives no late exit, while the volume's log still gets its one entry.
  s_.Steps(75);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerEnter), 1);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerExit), 0);
  EXPECT_EQ(ballLog_.Count(Kind::TriggerExit), 0);
}

// Activates the next volume on entry, as a checkpoint does.
class ActivateOnEntry : public engine::Component {
  ENGINE_COMPONENT(ActivateOnEntry)
 public:
  // Has to be set before the first entry, since it is used without a check.
  engine::GameObject* next = nullptr;
  void OnTriggerEnter(const engine::TriggerReport&) override { next->SetActive(true); }
};

TEST_F(TriggerPassTest, AVolumeActivatedDuringAReportJoinsForTheNextSteps) {
  engine::GameObject& next = s_.Object("Next", Vec3(4.0F, 0.0F, 0.0F));
  Box(next, Vec3(2.0F, 10.0F, 10.0F), true);
  ReportLog& nextLog = next.AddComponent<ReportLog>();
  // Switched off before the first step, so the volume has not taken part in the simulation until
  // the report activates it.
  next.SetActive(false);
  volume_.AddComponent<ActivateOnEntry>().next = &next;
  // Activation comes at about step 18. At step 25 the ball is at x = 0, still short of the next
  // volume, which begins at x = 3.
  s_.Steps(25);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_TRUE(nextLog.entries.empty());
  // By step 45 the ball is at x = 4, in the middle of the next volume.
  s_.Steps(20);
  EXPECT_EQ(nextLog.Count(Kind::TriggerEnter), 1);
}

// Disabling a component does not stop its report callbacks: the log still gets both the entry and
// the exit. A component that should be quiet while disabled has to check for that itself.
TEST_F(TriggerPassTest, ReportsReachDisabledComponents) {
  volumeLog_.SetEnabled(false);
  s_.Steps(75);
  EXPECT_EQ(volumeLog_.entries.size(), 2U);
}

TEST_F(TriggerPassTest, AStaticTriggerMovedByTheGameFollows) {
  s_.Steps(5);  // the ball at x = -4, far from the volume
  EXPECT_TRUE(volumeLog_.entries.empty());
  // The volume now spans x = -4.5 to -2.5 and so already contains the ball. It has no Rigidbody,
  // so only its transform tells the physics world about the move.
  volume_.transform().SetPosition({-3.5F, 0.0F, 0.0F});
  s_.Steps(2);
  EXPECT_EQ(volumeLog_.Count(Kind::TriggerEnter), 1);
}

// Neither object has a Rigidbody. Even a full overlap with a trigger then reports nothing; one of
// the two needs a body.
TEST(StaticPairTest, StaticCollidersNeverReportToEachOther) {
  PhysicsTestScene s;
  engine::GameObject& volume = s.Object("Volume");
  Box(volume, Vec3(4.0F), true);
  ReportLog& log = volume.AddComponent<ReportLog>();
  engine::GameObject& rock = s.Object("Rock", Vec3(10.0F, 0.0F, 0.0F));
  Box(rock, Vec3(1.0F));
  s.Steps(2);
  rock.transform().SetPosition(Vec3(0.0F));  // moved into the volume by the game
  s.Steps(5);
  EXPECT_TRUE(log.entries.empty());
}

// A crate resting on the ground, not yet touching: it hangs a metre up without gravity.
class RestingContactTest : public ::testing::Test {
 protected:
  // The crate's underside starts at y = 1 and the ground's top is at y = 0. Gravity is on for this
  // body, so it lands after about 0.45 s, or 23 steps.
  RestingContactTest()
      : ground_(s_.Object("Ground", Vec3(0.0F, -0.5F, 0.0F))),
        crate_(s_.Object("Crate", Vec3(0.0F, 1.5F, 0.0F))),
        groundLog_(ground_.AddComponent<ReportLog>()),
        crateLog_(crate_.AddComponent<ReportLog>()),
        body_(s_.Body(crate_, 1.0F, true)) {
    Box(ground_, Vec3(20.0F, 1.0F, 20.0F));
    Box(crate_, Vec3(1.0F));
  }

  PhysicsTestScene s_;
  engine::GameObject& ground_;
  engine::GameObject& crate_;
  ReportLog& groundLog_;
  ReportLog& crateLog_;
  engine::Rigidbody& body_;
};

TEST_F(RestingContactTest, OneStartWhileRestingAndOneEndWhenLifted) {
  // Ten steps fall only about 0.2 m of the 1 m gap.
  s_.Steps(10);
  EXPECT_TRUE(crateLog_.entries.empty()) << "still falling";
  // Far longer than the fall, so a contact that was reported anew on each step of resting would
  // show up as extra entries.
  s_.Steps(140);
  ASSERT_EQ(crateLog_.entries.size(), 1U);
  const ReportLog::Entry& start = crateLog_.entries[0];
  EXPECT_EQ(start.kind, Kind::CollisionEnter);
  EXPECT_EQ(start.otherObject, "Ground");
  EXPECT_NEAR(start.point.y, 0.0F, 0.05F);
  EXPECT_NEAR(start.normal.y, 1.0F, 1e-3F) << "from the ground toward the crate";
  ASSERT_EQ(groundLog_.entries.size(), 1U);
  // The normal points from the other object toward the receiver, so the two sides get opposite
  // signs for the same contact.
  EXPECT_NEAR(groundLog_.entries[0].normal.y, -1.0F, 1e-3F);
  EXPECT_NEAR(crate_.transform().position().y, 0.5F, 0.02F);

  // Without this the lifted crate would start falling back toward the ground.
  body_.useGravity = false;
  body_.MovePosition({0.0F, 3.0F, 0.0F});
  s_.Steps(2);
  EXPECT_EQ(crateLog_.Count(Kind::CollisionExit), 1);
  EXPECT_EQ(groundLog_.Count(Kind::CollisionExit), 1);
  // The count stays at one start and one end: parting is reported once, not on each step spent
  // apart.
  s_.Steps(10);
  EXPECT_EQ(crateLog_.entries.size(), 2U);
}

TEST_F(RestingContactTest, ChildColliderReportsReachTheBodysObjectToo) {
  // The crate's own box goes; a child carries the volume instead.
  crate_.GetComponent<engine::Collider>()->SetEnabled(false);
  // Created under the crate, which holds the Rigidbody; the child has none and its collider joins
  // the parent's body.
  engine::GameObject& hull = s_.Object("Hull", Vec3(0.0F), &crate_);
  hull.SetTag("PlayerMesh");
  Box(hull, Vec3(1.0F));
  ReportLog& hullLog = hull.AddComponent<ReportLog>();
  s_.Steps(150);
  ASSERT_EQ(hullLog.entries.size(), 1U);
  ASSERT_EQ(crateLog_.entries.size(), 1U);
  EXPECT_EQ(crateLog_.entries[0].collider, hull.GetComponent<engine::Collider>());
  EXPECT_EQ(hull.GetComponent<engine::Collider>()->attachedRigidbody(), &body_);
  ASSERT_EQ(groundLog_.entries.size(), 1U);
  // The other side is named after the object that holds the collider, not the one that holds the
  // body. Code that looks for the crate itself has to go through the attached body.
  EXPECT_EQ(groundLog_.entries[0].otherObject, "Hull");
  EXPECT_TRUE(groundLog_.entries[0].other->CompareTag("PlayerMesh"));
}

TEST_F(RestingContactTest, ATriggerOnABodyMovesWithIt) {
  // The sensor reaches 0.75 below the crate's centre and the crate's own box 0.5, so the sensor
  // dips into the ground first. If it were solid, the crate would rest at y = 0.75 instead of 0.5.
  engine::GameObject& sensor = s_.Object("Sensor", Vec3(0.0F, -0.5F, 0.0F), &crate_);
  Box(sensor, Vec3(0.5F), true);
  ReportLog& sensorLog = sensor.AddComponent<ReportLog>();
  s_.Steps(150);
  ASSERT_EQ(sensorLog.Count(Kind::TriggerEnter), 1) << "the sensor hangs into the ground";
  EXPECT_EQ(sensorLog.entries[0].otherObject, "Ground");
  // The body's object hears its child's trigger as well as its own collision, one entry of each
  // kind.
  EXPECT_EQ(crateLog_.Count(Kind::TriggerEnter), 1);
  EXPECT_EQ(crateLog_.Count(Kind::CollisionEnter), 1);
  EXPECT_NEAR(crate_.transform().position().y, 0.5F, 0.02F) << "the trigger holds nothing up";
}

// More contacts at once than the collision pools hold: the rest come from the heap and behave
// the same.
TEST(ManyContactsTest, EveryCrateOfAGridRestsAndReportsOnce) {
  constexpr int kSide = 15;  // 225 crates on one ground
  PhysicsTestScene s;
  engine::GameObject& ground = s.Object("Ground", Vec3(0.0F, -0.5F, 0.0F));
  Box(ground, Vec3(60.0F, 1.0F, 60.0F));
  std::vector<engine::GameObject*> crates;
  std::vector<ReportLog*> logs;
  for (int i = 0; i < kSide * kSide; ++i) {
    // Crates stand 2 m apart from -14 to 14 on both axes, for example i = 16 at x = -12, z = -12.
    // Being 1 m wide they do not touch each other, so the ground is each one's only contact.
    engine::GameObject& crate =
        s.Object("Crate", Vec3(static_cast<float>(i % kSide) * 2.0F - 14.0F, 1.0F,
                               static_cast<float>(i / kSide) * 2.0F - 14.0F));
    Box(crate, Vec3(1.0F));
    s.Body(crate, 1.0F, true);
    crates.push_back(&crate);
    logs.push_back(&crate.AddComponent<ReportLog>());
  }
  // Two seconds, against a fall of 0.5 m that takes about 0.3 s.
  s.Steps(100);
  for (std::size_t i = 0; i < crates.size(); ++i) {
    EXPECT_EQ(logs[i]->Count(Kind::CollisionEnter), 1) << "crate " << i;
    EXPECT_NEAR(crates[i]->transform().position().y, 0.5F, 0.02F) << "crate " << i;
  }
}

// Switches the other object off on contact, as the jet ski does with a barrel.
class RemoveWhatItHits : public engine::Component {
  ENGINE_COMPONENT(RemoveWhatItHits)
 public:
  void OnCollisionEnter(const engine::ContactReport& report) override {
    // The other object is switched off before its own side of the same report has been handed out,
    // which is the case the test below needs.
    report.otherObject->SetActive(false);
  }
};

TEST(ReportDispatchTest, SwitchingTheOtherObjectOffMidReportSilencesOnlyItsSide) {
  PhysicsTestScene s;
  // Joined first, the ski's side of each report is handed out first.
  engine::GameObject& ski = s.Object("Ski", Vec3(0.0F, 0.0F, -3.0F));
  Box(ski, Vec3(1.0F));
  s.Body(ski).SetVelocity({0.0F, 0.0F, 10.0F});
  ski.AddComponent<RemoveWhatItHits>();
  ReportLog& skiLog = ski.AddComponent<ReportLog>();
  engine::GameObject& barrel = s.Object("Barrel");
  Box(barrel, Vec3(1.0F));
  ReportLog& barrelLog = barrel.AddComponent<ReportLog>();
  // The ski touches the barrel when its centre reaches z = -1, 2 m from the start and so after
  // about 10 steps.
  s.Steps(40);
  EXPECT_FALSE(barrel.activeSelf());
  EXPECT_EQ(skiLog.Count(Kind::CollisionEnter), 1) << "the ski's other components still hear it";
  EXPECT_EQ(skiLog.Count(Kind::CollisionExit), 0);
  // The barrel was inactive by the time its turn came, so it hears neither the start nor an end.
  EXPECT_TRUE(barrelLog.entries.empty());
}

// The stunt marker's layer meets only the stunt boxes' layer.
class MarkerLayerTest : public ::testing::Test {
 protected:
  MarkerLayerTest() {
    for (int layer = 0; layer < engine::Collider::kLayerCount; ++layer) {
      // Goes over the marker's own layer too, so markers do not meet each other.
      s_.physics().SetLayersCollide(kMarkerLayer, layer, layer == kStuntBoxLayer);
    }
  }

  PhysicsTestScene s_;
};

TEST_F(MarkerLayerTest, TheMatrixIsSymmetricAndReadable) {
  // The fixture set this pair with the marker's layer first; asking in the opposite order must
  // give the same answer.
  EXPECT_TRUE(s_.physics().LayersCollide(kStuntBoxLayer, kMarkerLayer));
  EXPECT_FALSE(s_.physics().LayersCollide(0, kMarkerLayer));
  EXPECT_FALSE(s_.physics().LayersCollide(kMarkerLayer, kMarkerLayer));
  EXPECT_TRUE(s_.physics().LayersCollide(0, 0));
  // The fixture did not touch this pair, yet it has to answer false, unlike the pair of layer 0
  // with itself above.
  EXPECT_FALSE(s_.physics().LayersCollide(0, 32));
}

// The marker flies through a solid wall at x = 0, a trigger at x = 4 and the stunt box at x = 8.
// Wall and water keep the default layer, so only the last may report, and the wall must not slow
// the marker down.
TEST_F(MarkerLayerTest, MarkerPassesThroughEverythingButTheStuntBox) {
  engine::GameObject& wall = s_.Object("Wall", Vec3(0.0F, 0.0F, 0.0F));
  Box(wall, Vec3(1.0F, 10.0F, 10.0F));
  engine::GameObject& water = s_.Object("Water", Vec3(4.0F, 0.0F, 0.0F));
  Box(water, Vec3(2.0F, 10.0F, 10.0F), true);
  engine::GameObject& stuntBox = s_.Object("StuntBox", Vec3(8.0F, 0.0F, 0.0F));
  Box(stuntBox, Vec3(2.0F, 10.0F, 10.0F), true).layer = kStuntBoxLayer;
  engine::GameObject& marker = s_.Object("Marker", Vec3(-3.0F, 0.0F, 0.0F));
  marker.AddComponent<engine::SphereCollider>().layer = kMarkerLayer;
  s_.Body(marker).SetVelocity({10.0F, 0.0F, 0.0F});
  ReportLog& log = marker.AddComponent<ReportLog>();
  // 80 steps at 0.2 m each are 16 m, from x = -3 to 13. A marker stopped by the wall would fail
  // the position check.
  s_.Steps(80);
  EXPECT_GT(marker.transform().position().x, 12.0F);
  ASSERT_EQ(log.entries.size(), 2U);
  EXPECT_EQ(log.entries[0].kind, Kind::TriggerEnter);
  EXPECT_EQ(log.entries[0].otherObject, "StuntBox");
  EXPECT_EQ(log.entries[1].kind, Kind::TriggerExit);
}

// Layers are judged per collider, not per body: the hull and the marker belong to the same body,
// but only the hull may touch the ground.
TEST_F(MarkerLayerTest, AMarkerRidingOnAHullMeetsOnlyWhatItsOwnLayerMeets) {
  engine::GameObject& ground = s_.Object("Ground", Vec3(0.0F, -0.5F, 0.0F));
  Box(ground, Vec3(20.0F, 1.0F, 20.0F));
  // The capsule lies along z with radius 0.4, so at this height it just touches the ground's top
  // at y = 0.
  engine::GameObject& ski = s_.Object("Ski", Vec3(0.0F, 0.4F, 0.0F));
  s_.Body(ski, 1.0F, true);
  engine::GameObject& hull = s_.Object("Hull", Vec3(0.0F), &ski);
  auto& capsule = hull.AddComponent<engine::CapsuleCollider>();
  capsule.radius = 0.4F;
  capsule.height = 2.6F;
  capsule.direction = 2;
  // The marker hangs below the hull, deep in the ground.
  engine::GameObject& marker = s_.Object("Marker", Vec3(0.0F, -0.8F, 0.0F), &ski);
  marker.AddComponent<engine::SphereCollider>().layer = kMarkerLayer;
  ReportLog& log = ski.AddComponent<ReportLog>();
  s_.Steps(100);
  // One entry, from the capsule. A marker that met the ground would add a second one and push the
  // ski upward.
  ASSERT_EQ(log.entries.size(), 1U);
  EXPECT_EQ(log.entries[0].collider, &capsule);
  EXPECT_NEAR(ski.transform().position().y, 0.4F, 0.02F) << "the hull rests, the marker sinks in";
}

TEST_F(MarkerLayerTest, ChangingTheMatrixLaterTakesEffect) {
  engine::GameObject& wall = s_.Object("Wall");
  Box(wall, Vec3(1.0F, 10.0F, 10.0F), true);
  engine::GameObject& marker = s_.Object("Marker", Vec3(-3.0F, 0.0F, 0.0F));
  marker.AddComponent<engine::SphereCollider>().layer = kMarkerLayer;
  s_.Body(marker).SetVelocity({10.0F, 0.0F, 0.0F});
  ReportLog& log = marker.AddComponent<ReportLog>();
  // The marker has gone 1 m, to x = -2, and has not yet reached the wall.
  s_.Steps(5);
  // The bodies already exist here, so the new setting must apply to colliders that joined before
  // it.
  s_.physics().SetLayersCollide(kMarkerLayer, 0, true);
  // Another 4 m take the marker to x = 2, through the wall's trigger.
  s_.Steps(20);
  EXPECT_EQ(log.Count(Kind::TriggerEnter), 1);
}

}  // namespace
}  // namespace physics_test
