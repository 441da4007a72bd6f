/*
 * Loads physics components from scene JSON, compares their fields with the text, then steps the
 * simulation to see the loaded values act. The two tests that use the loader register the engine
 * components first, so that type names in the JSON can be resolved, and then let it fill an empty
 * scene. One of these feeds a broken point list and reads the error text. The last test builds the
 * same wedge in code and drops a crate on it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// Ground's top face is at y 0 (centre -0.5 plus half its height of 1) and spans z 20 to 40, clear
// of the ramp at z -4 to 4. Ski starts at y 3 inside the Gate sphere, which reaches from y -1.5 to
// 3.5, and falls through it to the ground.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ramp", "tag": "Ramp", "components": [
    {"type": "ConvexHullCollider", "fields": {"layer": 3, "points": [
      [-3, 0, -4], [3, 0, -4], [-3, 0, 4], [3, 0, 4], [-3, 2, 4], [3, 2, 4]]}}]},
  {"name": "Ground", "position": [0, -0.5, 30], "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 1, 20], "center": [0, 0, 0]}}]},
  {"name": "Gate", "position": [0, 1, 30], "components": [
    {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2.5}}]},
  {"name": "Ski", "position": [0, 3, 30], "components": [
    {"type": "Rigidbody", "fields": {"mass": 2.5, "drag": 0.5, "angularDrag": 2.0,
      "useGravity": true, "isKinematic": false, "centerOfMass": [0, -0.3, 0],
      "maxAngularVelocity": 6.0, "freezeRotationX": true, "freezeRotationY": false,
      "freezeRotationZ": true}}],
   "children": [{"name": "Hull", "tag": "PlayerMesh", "components": [
     {"type": "CapsuleCollider", "fields": {"center": [0, 0.1, 0], "radius": 0.4,
       "height": 2.6, "direction": 2}}]}]}
]})";

TEST(PhysicsSceneFileTest, BodyAndColliderFieldsLoadAndTakeEffect) {
  PhysicsTestScene s;
  engine::RegisterEngineComponents(s.engine().registry());
  engine::Scene& scene = s.engine().CreateEmptyScene();
  s.engine().loader().BuildScene(scene, nlohmann::json::parse(kScene), "physics scene");

  const auto& hull = *scene.Find("Ramp")->GetComponent<engine::ConvexHullCollider>();
  EXPECT_EQ(hull.layer, 3);
  ASSERT_EQ(hull.points.size(), 6U);
  // The fifth point lies on the high edge and shows that the list keeps the JSON's order.
  EXPECT_EQ(hull.points[4], engine::Vec3(-3.0F, 2.0F, 4.0F));
  EXPECT_EQ(scene.Find("Ground")->GetComponent<engine::BoxCollider>()->size,
            engine::Vec3(20.0F, 1.0F, 20.0F));
  const auto& gate = *scene.Find("Gate")->GetComponent<engine::SphereCollider>();
  EXPECT_TRUE(gate.isTrigger);
  EXPECT_EQ(gate.radius, 2.5F);
  const auto& capsule = *scene.Find("Ski/Hull")->GetComponent<engine::CapsuleCollider>();
  EXPECT_EQ(capsule.center, engine::Vec3(0.0F, 0.1F, 0.0F));
  EXPECT_EQ(capsule.radius, 0.4F);
  EXPECT_EQ(capsule.height, 2.6F);
  EXPECT_EQ(capsule.direction, 2);
  const auto& body = *scene.Find("Ski")->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body.mass, 2.5F);
  EXPECT_EQ(body.drag, 0.5F);
  EXPECT_EQ(body.angularDrag, 2.0F);
  EXPECT_TRUE(body.useGravity);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_EQ(body.centerOfMass, engine::Vec3(0.0F, -0.3F, 0.0F));
  EXPECT_EQ(body.maxAngularVelocity, 6.0F);
  EXPECT_TRUE(body.freezeRotationX);
  EXPECT_FALSE(body.freezeRotationY);
  EXPECT_TRUE(body.freezeRotationZ);

  // Added before the first step because Ski already overlaps the gate at its start.
  auto& log = scene.Find("Ski")->AddComponent<ReportLog>();
  s.Steps(150);
  // The hull's lowest point sits 0.3 below the object: it comes to rest 0.3 over the ground.
  EXPECT_NEAR(scene.Find("Ski")->transform().position().y, 0.3F, 0.02F);
  EXPECT_EQ(log.Count(ReportLog::Kind::TriggerEnter), 1);
  EXPECT_EQ(log.Count(ReportLog::Kind::CollisionEnter), 1);
  ASSERT_FALSE(log.entries.empty());
  // The log sits on Ski, yet the reported collider is the child's: PlayerMesh is the tag of Hull.
  EXPECT_TRUE(log.entries[0].collider->CompareTag("PlayerMesh"));
}

TEST(PhysicsSceneFileTest, AMalformedHullPointIsAClearError) {
  PhysicsTestScene s;
  engine::RegisterEngineComponents(s.engine().registry());
  engine::Scene& scene = s.engine().CreateEmptyScene();
  const auto document = nlohmann::json::parse(R"({"objects": [{"name": "Rock", "components": [
    {"type": "ConvexHullCollider", "fields": {"points": [[0, 0, 0], [1, 2]]}}]}]})");
  try {
    s.engine().loader().BuildScene(scene, document, "rocks.json");
    // Reached only if the loader accepts the second point, which has two numbers instead of three.
    FAIL() << "expected a scene error";
  } catch (const engine::SceneError& e) {
    // The text names the file, the zero-based JSON path, the object and the field, so the bad
    // value can be found. Using find leaves room for more words around it.
    EXPECT_NE(
        std::string(e.what()).find("rocks.json at /objects/0/components/0/fields/points: Rock: "
                                   "ConvexHullCollider.points"),
        std::string::npos)
        << e.what();
  }
}

TEST(PhysicsSceneFileTest, ARampHullStopsABodyOnItsSlope) {
  PhysicsTestScene s;
  engine::GameObject& ramp = s.Object("Ramp");
  ramp.AddComponent<engine::ConvexHullCollider>().points = {{-3, 0, -4}, {3, 0, -4}, {-3, 0, 4},
                                                            {3, 0, 4},   {-3, 2, 4}, {3, 2, 4}};
  engine::GameObject& crate = s.Object("Crate", engine::Vec3(0.0F, 4.0F, 3.0F));
  crate.AddComponent<engine::BoxCollider>().size = engine::Vec3(0.5F);
  s.Body(crate, 1.0F, true);
  auto& log = crate.AddComponent<ReportLog>();
  s.Steps(60);
  // At z 3 the slope is (3 + 4) / 8 * 2 = 1.75 high. The crate's underside starts at 3.75, so it
  // falls 2 and lands after about 0.64 s of the 1.2 s simulated.
  ASSERT_EQ(log.Count(ReportLog::Kind::CollisionEnter), 1);
  EXPECT_EQ(log.entries[0].otherObject, "Ramp");
  // The slope under the crate is over a metre high; on the ground it would rest at 0.25.
  EXPECT_GT(crate.transform().position().y, 1.0F);
}

}  // namespace
}  // namespace physics_test
