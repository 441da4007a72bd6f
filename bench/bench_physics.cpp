// Physics: one step of a race-sized world through our layer (reports and routing included)
// against the same world stepped by Bullet alone, and a step of a hundred floating bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/jetski/FloatingObject.h"

namespace {

using engine::Vec3;

// Fifty steps make one simulated second, which is how long both race worlds settle before the
// clock starts.
constexpr float kStep = 0.02F;
constexpr int kJetSkis = 4;
constexpr int kObstacles = 59;    // with the ground, 60 static colliders
constexpr int kCheckpoints = 39;  // with the water volume, 40 triggers
constexpr float kTrackRadius = 30.0F;
// At radius 30 this is half a radian per second, or 0.3 units of travel per step. Checkpoint
// centres lie about 4.8 units apart, so a ski reaches the next one roughly every 16 steps and
// keeps producing enter and exit reports.
constexpr float kSpeed = 15.0F;
constexpr int kMarkerLayer = 8;
constexpr int kStuntLayer = 9;

// Where things stand: the jet skis drive a circle through a ring of checkpoints; rocks and
// buoys stand outside it.
Vec3 SkiStart(int i) {
  // 1.5708 is a quarter turn, so the four skis start evenly spaced: ski 0 at (30, 0.45, 0), ski 1
  // at about (0, 0.45, 30). The hull radius is 0.4 and the ground's top is at 0, so each starts
  // 0.05 above it.
  const float a = static_cast<float>(i) * 1.5708F;
  return {kTrackRadius * std::cos(a), 0.45F, kTrackRadius * std::sin(a)};
}
Vec3 CheckpointAt(int i) {
  // The extra 0.05 radians shifts the ring about 1.5 units along the circle, so that no ski starts
  // exactly at a checkpoint's centre.
  const float a = static_cast<float>(i) * 6.2832F / kCheckpoints + 0.05F;
  return {kTrackRadius * std::cos(a), 2.0F, kTrackRadius * std::sin(a)};
}
Vec3 ObstacleAt(int i) {
  const float a = static_cast<float>(i) * 6.2832F / kObstacles;
  // The radius cycles through 50, 56, 62, 68 and 74, so rock 7 stands at 62: outside the driven
  // circle, but still on the ground, which reaches 100 units from the centre.
  const float r = 50.0F + static_cast<float>(i % 5) * 6.0F;
  return {r * std::cos(a), 1.0F, r * std::sin(a)};
}
constexpr Vec3 kGroundSize{200.0F, 1.0F, 200.0F};
constexpr Vec3 kCheckpointSize{4.0F, 6.0F, 4.0F};
constexpr Vec3 kObstacleSize{2.0F, 2.0F, 2.0F};

// Along the circle at the track speed, keeping the vertical speed.
Vec3 CircleVelocity(Vec3 position, float vertical) {
  Vec3 tangent(-position.z, 0.0F, position.x);
  // The tangent is as long as the distance from the axis, so dividing by that length leaves only
  // the direction. At (30, y, 0) it is (0, 0, 30) and becomes (0, 0, 15). The lower bound prevents
  // a division by zero at the centre, where the result is simply zero.
  tangent *= kSpeed / std::max(glm::length(tangent), 1e-3F);
  return {tangent.x, vertical, tangent.z};
}

// Sits on the water, the checkpoints and the skis and adds the four kinds of report into one
// number, which shows that the measured step really delivered reports.
class CountReports : public engine::Component {
  ENGINE_COMPONENT(CountReports)
 public:
  int count = 0;
  void OnTriggerEnter(const engine::TriggerReport&) override { ++count; }
  void OnTriggerExit(const engine::TriggerReport&) override { ++count; }
  void OnCollisionEnter(const engine::ContactReport&) override { ++count; }
  void OnCollisionExit(const engine::ContactReport&) override { ++count; }
};

// The size is the full edge length, whereas Bullet's own box shape takes half of it. The collider
// is returned so that the caller can still shift its centre.
engine::BoxCollider& AddBox(engine::GameObject& object, Vec3 size, bool trigger) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

void BuildRaceScene(engine::Scene& scene) {
  // One unit thick and centred at -0.5, so the top surface lies at height 0.
  AddBox(scene.CreateObject("Ground"), kGroundSize, false).center = Vec3(0.0F, -0.5F, 0.0F);
  engine::GameObject& water = scene.CreateObject("Water");
  // Spans heights -2.5 to 0.5, so the skis stay inside this trigger while they drive on the
  // ground.
  AddBox(water, Vec3(300.0F, 3.0F, 300.0F), true).center = Vec3(0.0F, -1.0F, 0.0F);
  water.AddComponent<CountReports>();
  for (int i = 0; i < kCheckpoints; ++i) {
    engine::GameObject& checkpoint = scene.CreateObject("CheckPoint");
    checkpoint.transform().SetPosition(CheckpointAt(i));
    AddBox(checkpoint, kCheckpointSize, true);
    checkpoint.AddComponent<CountReports>();
  }
  for (int i = 0; i < kObstacles; ++i) {
    engine::GameObject& rock = scene.CreateObject("Rock");
    rock.transform().SetPosition(ObstacleAt(i));
    AddBox(rock, kObstacleSize, false);
  }
  for (int i = 0; i < kJetSkis; ++i) {
    engine::GameObject& ski = scene.CreateObject("JetSki");
    ski.transform().SetPosition(SkiStart(i));
    auto& body = ski.AddComponent<engine::Rigidbody>();
    body.drag = 1.0F;
    // Only turning about the vertical axis stays free, so the hull cannot tip over. BulletOnlyRace
    // does the same with its angular factor.
    body.SetRotationLocks(true, false, true);
    ski.AddComponent<CountReports>();
    auto& hull = ski.CreateChild("Hull").AddComponent<engine::CapsuleCollider>();
    hull.radius = 0.4F;
    // This height includes both round ends: 2.6 less twice the radius of 0.4 leaves the 1.8 that
    // BulletOnlyRace passes to its capsule. Direction 2 is the Z axis. Change the two places
    // together, or the worlds stop being comparable.
    hull.height = 2.6F;
    hull.direction = 2;
    engine::GameObject& marker = ski.CreateChild("StuntMarker");
    marker.transform().SetLocalPosition({0.0F, 2.2F, 0.0F});
    marker.AddComponent<engine::SphereCollider>().layer = kMarkerLayer;
  }
}

void BM_RaceWorldStepOurs(benchmark::State& state) {
  engine::Engine engine(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR);
  for (int layer = 0; layer < 32; ++layer) {
    // The marker layer meets the stunt layer and nothing else. BuildRaceScene puts no collider on
    // the stunt layer, so the markers add shapes to the world without a partner to hit.
    engine.physics().SetLayersCollide(kMarkerLayer, layer, layer == kStuntLayer);
  }
  engine::Scene& scene = engine.CreateEmptyScene();
  BuildRaceScene(scene);
  // Only the skis carry a Rigidbody, so this finds exactly those four. The pointers are kept
  // across steps because nothing is added or destroyed afterwards.
  const std::vector<engine::Rigidbody*> skis = scene.FindObjectsOfType<engine::Rigidbody>();
  // Physics is stepped directly rather than through RunFrame, which keeps component updates out of
  // the measurement. The velocity is set again before each step, since drag and contacts would
  // otherwise slow the skis.
  auto step = [&] {
    for (engine::Rigidbody* ski : skis) {
      ski->SetVelocity(CircleVelocity(ski->transform().position(), ski->velocity().y));
    }
    engine.physics().Step(kStep);
    engine.physics().DispatchReports();
  };
  for (int i = 0; i < 50; ++i) step();  // settle on the ground
  for (auto _ : state) step();
  int reports = 0;
  // The total also contains the reports of the fifty settling steps.
  for (const CountReports* counter : scene.FindObjectsOfType<CountReports>()) {
    reports += counter->count;
  }
  state.counters["reports"] = reports;
}
BENCHMARK(BM_RaceWorldStepOurs);

// The same world built on Bullet directly and set up as our layer sets it up (sleeping statics
// whose bounds are not refreshed, the same solver settings), without reports or routing.
class BulletOnlyRace {
 public:
  BulletOnlyRace() {
    world_.setGravity(btVector3(0.0F, -9.81F, 0.0F));
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0F;
    world_.getSolverInfo().m_linearSlop = 0.005F;
    AddStatic(std::make_unique<btBoxShape>(ToBt(kGroundSize * 0.5F)), Vec3(0.0F, -0.5F, 0.0F),
              false);
    // Half of the 300 by 3 by 300 water volume, because Bullet boxes are given by half extents.
    AddStatic(std::make_unique<btBoxShape>(btVector3(150.0F, 1.5F, 150.0F)),
              Vec3(0.0F, -1.0F, 0.0F), true);
    for (int i = 0; i < kCheckpoints; ++i) {
      AddStatic(std::make_unique<btBoxShape>(ToBt(kCheckpointSize * 0.5F)), CheckpointAt(i), true);
    }
    for (int i = 0; i < kObstacles; ++i) {
      AddStatic(std::make_unique<btBoxShape>(ToBt(kObstacleSize * 0.5F)), ObstacleAt(i), false);
    }
    for (int i = 0; i < kJetSkis; ++i) AddJetSki(SkiStart(i));
  }
  // The world keeps raw pointers to the members beside it and to the objects it was given, so a
  // copy would refer to the original's.
  BulletOnlyRace(const BulletOnlyRace&) = delete;
  BulletOnlyRace& operator=(const BulletOnlyRace&) = delete;

  // The bodies and objects are declared after the world and so are destroyed before it. They must
  // leave it first, because the world's destructor still visits whatever it holds.
  ~BulletOnlyRace() {
    for (auto& body : skis_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }

  void Step() {
    for (auto& body : skis_) {
      const btVector3& p = body->getWorldTransform().getOrigin();
      const Vec3 v = CircleVelocity({p.x(), p.y(), p.z()}, body->getLinearVelocity().y());
      body->setLinearVelocity(ToBt(v));
    }
    // With zero substeps allowed, Bullet advances once by exactly kStep. Its default would cut the
    // time into fixed steps of 1/60 s, so some calls would do two steps and others one.
    world_.stepSimulation(kStep, 0);
  }

 private:
  static btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }

  void AddStatic(std::unique_ptr<btCollisionShape> shape, Vec3 position, bool trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    // Without contact response, overlaps are still detected but push nothing, which is what makes
    // the object a trigger.
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(object.get());
    // The world and the object hold raw pointers. Moving the owning pointers into the vectors
    // leaves the objects where they are on the heap, so those stay valid.
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(object));
  }

  void AddJetSki(Vec3 position) {
    auto compound = std::make_unique<btCompoundShape>();
    auto hull = std::make_unique<btCapsuleShapeZ>(0.4F, 1.8F);
    auto marker = std::make_unique<btSphereShape>(0.5F);
    // The compound does not own its children, so the hull and marker are stored in shapes_ along
    // with it.
    compound->addChildShape(btTransform::getIdentity(), hull.get());
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0F, 2.2F, 0.0F)),
                            marker.get());
    btVector3 inertia;
    compound->calculateLocalInertia(1.0F, inertia);
    auto body = std::make_unique<btRigidBody>(1.0F, nullptr, compound.get(), inertia);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    body->setAngularFactor(btVector3(0.0F, 1.0F, 0.0F));
    // Keeps the skis awake throughout, so that no measured step becomes cheap because a body fell
    // asleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
    shapes_.push_back(std::move(compound));
    shapes_.push_back(std::move(hull));
    shapes_.push_back(std::move(marker));
    skis_.push_back(std::move(body));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // Takes the addresses of the four members above, which therefore have to be declared before it
  // and outlive it.
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> skis_;
};

void BM_RaceWorldStepBulletAlone(benchmark::State& state) {
  BulletOnlyRace race;
  for (int i = 0; i < 50; ++i) race.Step();
  for (auto _ : state) race.Step();
}
BENCHMARK(BM_RaceWorldStepBulletAlone);

// A hundred floating bodies bobbing on the water, each frame one full step with its FixedUpdates.
void BM_HundredFloatingBodies(benchmark::State& state) {
  engine::Engine engine(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR);
  engine::Scene& scene = engine.CreateEmptyScene();
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& buoy = scene.CreateObject("Buoy");
    // A grid of ten by ten, 3 units apart, so the spheres of radius 0.5 start clear of each other.
    // The heights differ to keep them from bobbing in unison: buoy 37 starts at (21, 0.4, 9).
    buoy.transform().SetPosition({3.0F * static_cast<float>(i % 10),
                                  0.2F * static_cast<float>(i % 7),
                                  3.0F * static_cast<float>(i / 10)});
    buoy.AddComponent<engine::SphereCollider>().radius = 0.5F;
    buoy.AddComponent<engine::Rigidbody>().drag = 1.0F;
    auto& floating = buoy.AddComponent<game::FloatingObject>();
    floating.floatHeight = 1.0F;
    floating.bounceDamp = 0.35F;
  }
  for (auto _ : state) engine.RunFrame(kStep);
}
BENCHMARK(BM_HundredFloatingBodies);

}  // namespace

BENCHMARK_MAIN();
