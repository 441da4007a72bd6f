#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerBoxes.h"

namespace engine {
namespace {

constexpr float kMinMass = 1e-4F;
constexpr float kRestingDepth = 0.005F;

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (4.4 MB) up front; a
// race peaks near 16 pairs. Bullet takes more from the heap once a pool runs dry.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

const CollisionOwner& OwnerOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return *static_cast<const CollisionOwner*>(object->getUserPointer());
}

bool IsDynamic(const CollisionOwner& owner) {
  return owner.body != nullptr && !owner.body->kinematic;
}

// Which collision objects Bullet pairs up: their layers must meet, a body never meets itself,
// and something must be able to report: a dynamic body, or a trigger with any body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const CollisionOwner& a = OwnerOf(proxy0);
    const CollisionOwner& b = OwnerOf(proxy1);
    if (a.body != nullptr && a.body == b.body) return false;
    if (!layers_.AnyMeet(a.layers, b.layers)) return false;
    const bool bodyTrigger = (a.body != nullptr || b.body != nullptr) && (a.trigger || b.trigger);
    return IsDynamic(a) || IsDynamic(b) || bodyTrigger;
  }

 private:
  const LayerMatrix& layers_;
};

// The solids of one body may sit on different layers (the stunt marker rides on the hull's
// body), so compound children are filtered one by one as well. The shapes lead back to their
// colliders; shapes that are not ours always meet.
bool ChildShapesMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const auto* a = static_cast<const ColliderProxy*>(shape0->getUserPointer());
  const auto* b = static_cast<const ColliderProxy*>(shape1->getUserPointer());
  return a == nullptr || b == nullptr || a->layers->Meet(a->layer, b->layer);
}

// The collider's pose in the axes of an ancestor-or-self object, scale included, built from
// local values so that it does not wobble as the body moves.
Pose PoseInObject(const Collider& collider, const GameObject& object) {
  Pose pose{collider.center, Quat(1.0F, 0.0F, 0.0F, 0.0F)};
  for (const GameObject* node = &collider.gameObject(); node != &object; node = node->parent()) {
    const Transform& t = node->transform();
    pose.position = t.localPosition() + t.localRotation() * (t.localScale() * pose.position);
    pose.rotation = t.localRotation() * pose.rotation;
  }
  pose.position *= object.transform().lossyScale();
  return pose;
}

Pose WorldPose(const Collider& collider) {
  const Transform& t = collider.transform();
  return {t.TransformPoint(collider.center), t.rotation()};
}

// The body frame sits at the centre of mass on the object's axes.
btTransform ChildTransform(const Pose& relative, Vec3 centerOfMass) {
  return ToBullet(Pose{relative.position - centerOfMass, relative.rotation});
}

Pose LocalPose(const Transform& t) { return {t.localPosition(), t.localRotation()}; }

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    world.setInternalTickCallback(&Impl::PreTick, this, true);
    world.setGravity(btVector3(0.0F, 0.0F, 0.0F));  // ours, applied with the forces
    world.setForceUpdateAllAabbs(false);            // statics are updated when they move
    // Push penetrations apart without adding velocity, so a landing does not pop back up, and
    // let resting bodies sink in by a few millimetres: at exactly zero distance Bullet's compound
    // bounds lose touch now and then, and the contact would end and start again.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0F;
    world.getSolverInfo().m_linearSlop = kRestingDepth;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet's default set leaves sphere against box to GJK and EPA, by far the dearest pair
    // in a race (the stunt marker inside a stunt box); the closed form gives the same contact.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    // Next dearest: every hull inside the water's trigger box, a full contact patch each step.
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBox);
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
  }

  ~Impl() {
    for (auto& collider : colliders) {
      if (collider->object) world.removeCollisionObject(collider->object.get());
    }
    for (auto& body : bodies) {
      if (body->inWorld) world.removeRigidBody(body->body.get());
    }
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Membership, applied to Bullet at the start of a step.
  void UpdateMembership();
  void Detach(ColliderProxy& collider);
  void DetachAll(BodyProxy& body);
  void Place(ColliderProxy& collider);
  void ReadCollider(ColliderProxy& proxy);
  void CreateOwnObject(ColliderProxy& collider, BodyProxy* host);
  BodyProxy* NearestBody(const Collider& collider) const;
  void Rebuild(BodyProxy& body);
  void ApplyMass(BodyProxy& body);
  void RefreshFilters();

  // Per step.
  void PrepareBody(BodyProxy& body);
  void FollowChildren(BodyProxy& body);
  void PlaceAtTransform(BodyProxy& body);
  void FollowStatic(ColliderProxy& collider);
  static void PreTick(btDynamicsWorld* world, btScalar dt);
  void Integrate(BodyProxy& body, float dt);
  void FinishBody(BodyProxy& body);

  // One side's view of a report.
  struct Received {
    ReportKind kind;
    TriggerReport trigger;
    ContactReport contact;
  };
  static void Deliver(const PendingReport& report, const ColliderProxy& receiver,
                      const ColliderProxy& other, Vec3 normal);
  static void DeliverTo(GameObject& object, const ColliderProxy& receiver,
                        const Received& received);
  void EraseDeparted();

  LayerMatrix layers;
  PairFilter filter{layers};
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  BoxBoxCreateFunc boxBox;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btEmptyShape emptyShape;
  Vec3 gravity{0.0F, -9.81F, 0.0F};

  std::vector<std::unique_ptr<BodyProxy>> bodies;  // join order
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::uint64_t nextId = 1;
  bool hostsChanged = false;  // a body joined or left: colliders may change hosts
  bool layersChanged = false;
  ContactTracker tracker;
  std::vector<PendingReport> reports;
};

// ---- Membership ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.proxy_ != nullptr) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &body;
  proxy->id = impl_->nextId++;
  proxy->owner.body = proxy.get();
  body.proxy_ = proxy.get();
  body.pending_ = {};
  impl_->bodies.push_back(std::move(proxy));
  impl_->hostsChanged = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.proxy_ == nullptr) return;
  body.proxy_->rigidbody = nullptr;
  body.proxy_ = nullptr;
  impl_->hostsChanged = true;
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.proxy_ != nullptr) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->id = impl_->nextId++;
  proxy->layers = &impl_->layers;
  collider.proxy_ = proxy.get();
  impl_->colliders.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.proxy_ == nullptr) return;
  impl_->tracker.Forget(*collider.proxy_);
  collider.proxy_->collider = nullptr;
  collider.proxy_ = nullptr;
}

void PhysicsWorld::Impl::UpdateMembership() {
  for (auto& collider : colliders) {
    if (collider->collider == nullptr && collider->placed) Detach(*collider);
  }
  for (auto& body : bodies) {
    if (body->rigidbody == nullptr && body->inWorld) DetachAll(*body);
  }
  if (hostsChanged) {
    for (auto& collider : colliders) {
      if (collider->collider != nullptr && collider->placed &&
          NearestBody(*collider->collider) != collider->body) {
        Detach(*collider);
      }
    }
    hostsChanged = false;
  }
  for (auto& collider : colliders) {
    if (collider->collider != nullptr && !collider->placed) Place(*collider);
  }
  for (auto& body : bodies) {
    if (body->rigidbody != nullptr && body->rebuild) Rebuild(*body);
  }
}

void PhysicsWorld::Impl::Detach(ColliderProxy& collider) {
  if (collider.object) {
    world.removeCollisionObject(collider.object.get());
    collider.object.reset();
  }
  if (BodyProxy* host = std::exchange(collider.body, nullptr)) {
    std::erase(host->triggers, &collider);
    if (std::erase(host->solids, &collider) > 0) host->rebuild = true;
  }
  collider.placed = false;
}

void PhysicsWorld::Impl::DetachAll(BodyProxy& body) {
  world.removeRigidBody(body.body.get());
  body.inWorld = false;
  for (ColliderProxy* solid : std::exchange(body.solids, {})) {
    solid->body = nullptr;
    solid->placed = false;
  }
  for (ColliderProxy* trigger : std::vector<ColliderProxy*>(body.triggers)) Detach(*trigger);
}

BodyProxy* PhysicsWorld::Impl::NearestBody(const Collider& collider) const {
  for (const GameObject* object = &collider.gameObject(); object; object = object->parent()) {
    if (const auto* body = object->GetComponent<Rigidbody>(); body && body->proxy_) {
      return body->proxy_;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::Place(ColliderProxy& collider) {
  // Read here rather than on joining: code sets the fields after adding the component.
  if (!collider.shape) ReadCollider(collider);
  BodyProxy* host = NearestBody(*collider.collider);
  collider.body = host;
  collider.placed = true;
  if (host != nullptr && !collider.isTrigger) {
    host->solids.push_back(&collider);
    host->rebuild = true;
    return;
  }
  CreateOwnObject(collider, host);
  if (host != nullptr) host->triggers.push_back(&collider);
}

void PhysicsWorld::Impl::ReadCollider(ColliderProxy& proxy) {
  const Collider& collider = *proxy.collider;
  proxy.isTrigger = collider.isTrigger;
  proxy.layer = collider.layer;
  if (!LayerMatrix::Valid(collider.layer)) {
    Log::Warning("Collider on " + collider.gameObject().Path() + " has layer " +
                 std::to_string(collider.layer) + ", outside 0..31; it goes on layer 0");
    proxy.layer = 0;
  }
  BuiltShape built = BuildShape(collider.shape(), collider.transform().lossyScale());
  proxy.shape = std::move(built.shape);
  proxy.volume = built.volume;
  proxy.shape->setUserPointer(&proxy);
}

void PhysicsWorld::Impl::CreateOwnObject(ColliderProxy& collider, BodyProxy* host) {
  collider.owner = {host, &collider, LayerMatrix::Bit(collider.layer), collider.isTrigger};
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape.get());
  object->setUserPointer(&collider.owner);
  int flags = host != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                              : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // A body's trigger moves every step; a static one is woken by hand when the game moves it.
  object->forceActivationState(host != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  collider.worldPose = WorldPose(*collider.collider);
  collider.poseChanges = collider.collider->transform().changes();
  object->setWorldTransform(ToBullet(collider.worldPose));
  world.addCollisionObject(object.get(), btBroadphaseProxy::AllFilter,
                           btBroadphaseProxy::AllFilter);
  collider.object = std::move(object);
}

void PhysicsWorld::Impl::Rebuild(BodyProxy& body) {
  Rigidbody& rb = *body.rigidbody;
  if (body.inWorld) world.removeRigidBody(body.body.get());
  body.centerOfMass = rb.centerOfMass;
  body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  body.owner.layers = 0;
  for (ColliderProxy* solid : body.solids) {
    solid->relative = PoseInObject(*solid->collider, rb.gameObject());
    body.compound->addChildShape(ChildTransform(solid->relative, body.centerOfMass),
                                 solid->shape.get());
    body.owner.layers |= LayerMatrix::Bit(solid->layer);
  }
  btCollisionShape* shape =
      body.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape) : body.compound.get();
  if (!body.body) {
    body.body = std::make_unique<btRigidBody>(1.0F, nullptr, shape);
    body.body->setUserPointer(&body.owner);
    body.body->setDamping(0.0F, 0.0F);  // our own drag applies before each step
    body.body->setGravity(btVector3(0.0F, 0.0F, 0.0F));
    body.body->setLinearVelocity(ToBullet(rb.velocity_));
    body.body->setAngularVelocity(ToBullet(rb.angularVelocity_));
  } else {
    body.body->setCollisionShape(shape);
  }
  body.body->setFlags((body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                      ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  ApplyMass(body);
  PlaceAtTransform(body);
  world.addRigidBody(body.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  body.body->forceActivationState(DISABLE_DEACTIVATION);
  body.inWorld = true;
  body.rebuild = false;
}

void PhysicsWorld::Impl::ApplyMass(BodyProxy& body) {
  const Rigidbody& rb = *body.rigidbody;
  btRigidBody& bt = *body.body;
  body.mass = std::max(rb.mass, kMinMass);
  body.locks = {rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ};
  body.kinematic = rb.isKinematic;
  int flags = bt.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.kinematic) {
    bt.setMassProps(0.0F, btVector3(0.0F, 0.0F, 0.0F));
    bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    return;
  }
  std::vector<MassPart> parts;
  parts.reserve(body.solids.size());
  for (const ColliderProxy* solid : body.solids) {
    parts.push_back({solid->shape.get(), solid->volume, solid->relative});
  }
  bt.setMassProps(body.mass, ToBullet(InertiaDiagonal(parts, body.mass, body.centerOfMass)));
  bt.setCollisionFlags(flags);
  // Locks zero rows of the local inverse inertia, so they hold about the body's own axes.
  btVector3 inverse = bt.getInvInertiaDiagLocal();
  for (int axis = 0; axis < 3; ++axis) {
    if (body.locks[static_cast<std::size_t>(axis)]) inverse[axis] = 0.0F;
  }
  bt.setInvInertiaDiagLocal(inverse);
  bt.updateInertiaTensor();
}

void PhysicsWorld::Impl::RefreshFilters() {
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) world.refreshBroadphaseProxy(objects[i]);
  layersChanged = false;
}

// ---- Stepping ----

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.UpdateMembership();
  if (w.layersChanged) w.RefreshFilters();
  for (auto& body : w.bodies) {
    if (body->rigidbody != nullptr) w.PrepareBody(*body);
  }
  for (auto& collider : w.colliders) {
    if (collider->collider != nullptr && collider->object && collider->body == nullptr) {
      w.FollowStatic(*collider);
    }
  }
  // With no substeps Bullet takes dt as one variable step: exactly one tick per call.
  w.world.stepSimulation(dt, 0);
  w.tracker.Scan(w.dispatcher, w.reports);
  for (auto& body : w.bodies) {
    if (body->rigidbody != nullptr) w.FinishBody(*body);
  }
}

void PhysicsWorld::Impl::PrepareBody(BodyProxy& body) {
  Rigidbody& rb = *body.rigidbody;
  if (rb.isKinematic != body.kinematic) Rebuild(body);
  const bool centerMoved = rb.centerOfMass != body.centerOfMass;
  const std::array<bool, 3> locks{rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ};
  if (centerMoved) {
    body.centerOfMass = rb.centerOfMass;
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
      body.compound->updateChildTransform(
          static_cast<int>(i), ChildTransform(body.solids[i]->relative, body.centerOfMass), false);
    }
  }
  if (centerMoved || locks != body.locks || std::max(rb.mass, kMinMass) != body.mass) {
    ApplyMass(body);
  }
  FollowChildren(body);
  if (body.kinematic || centerMoved || LocalPose(rb.transform()) != body.written) {
    PlaceAtTransform(body);
  }
  btRigidBody& bt = *body.body;
  if (std::exchange(rb.velocitySet_, false)) bt.setLinearVelocity(ToBullet(rb.velocity_));
  if (std::exchange(rb.angularVelocitySet_, false)) {
    bt.setAngularVelocity(ToBullet(rb.angularVelocity_));
  }
  for (ColliderProxy* trigger : body.triggers) {
    const Pose relative = PoseInObject(*trigger->collider, rb.gameObject());
    trigger->object->setWorldTransform(bt.getWorldTransform() *
                                       ChildTransform(relative, body.centerOfMass));
  }
  body.touching = false;
}

void PhysicsWorld::Impl::FollowChildren(BodyProxy& body) {
  bool moved = false;
  for (std::size_t i = 0; i < body.solids.size(); ++i) {
    ColliderProxy& solid = *body.solids[i];
    const Pose relative = PoseInObject(*solid.collider, body.rigidbody->gameObject());
    if (relative == solid.relative) continue;
    solid.relative = relative;
    body.compound->updateChildTransform(static_cast<int>(i),
                                        ChildTransform(relative, body.centerOfMass), false);
    moved = true;
  }
  if (moved) body.compound->recalculateLocalAabb();
}

void PhysicsWorld::Impl::PlaceAtTransform(BodyProxy& body) {
  const Transform& t = body.rigidbody->transform();
  const Quat rotation = t.rotation();
  // Keeps the interpolation pose of a kinematic body, so Bullet derives its velocity.
  body.body->setCenterOfMassTransform(
      ToBullet(Pose{t.position() + rotation * body.centerOfMass, rotation}));
  body.written = LocalPose(t);
}

void PhysicsWorld::Impl::FollowStatic(ColliderProxy& collider) {
  const Transform& t = collider.collider->transform();
  if (t.changes() == collider.poseChanges) return;
  const Pose pose = WorldPose(*collider.collider);
  collider.poseChanges = t.changes();  // read after the pose, which settles the count
  if (pose == collider.worldPose) return;
  collider.worldPose = pose;
  collider.object->setWorldTransform(ToBullet(pose));
  world.updateSingleAabb(collider.object.get());
}

void PhysicsWorld::Impl::PreTick(btDynamicsWorld* world, btScalar dt) {
  auto& self = *static_cast<Impl*>(world->getWorldUserInfo());
  for (const auto& body : self.bodies) {
    if (body->rigidbody != nullptr && body->inWorld && !body->kinematic) self.Integrate(*body, dt);
  }
}

namespace {

// Locks hold about the body's own axes and the spin stays within its limit.
void ConstrainSpin(btRigidBody& body, const std::array<bool, 3>& locks, float maxSpin) {
  btVector3 spin = body.getAngularVelocity();
  if (locks[0] || locks[1] || locks[2]) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    btVector3 local = spin * basis;  // into body axes
    for (int axis = 0; axis < 3; ++axis) {
      if (locks[static_cast<std::size_t>(axis)]) local[axis] = 0.0F;
    }
    spin = basis * local;
  }
  const float limit = std::clamp(maxSpin, 0.0F, Rigidbody::kSpinCeiling);
  const float speed = spin.length();
  if (speed > limit) spin *= limit / speed;
  body.setAngularVelocity(spin);
}

}  // namespace

void PhysicsWorld::Impl::Integrate(BodyProxy& body, float dt) {
  const Rigidbody& rb = *body.rigidbody;
  const Rigidbody::Push& push = rb.pending_.linear;
  const Rigidbody::Push& twist = rb.pending_.angular;
  btRigidBody& bt = *body.body;
  const float inverseMass = 1.0F / body.mass;

  // Impulses land at once; forces, gravity and then drag act over the step, so a steady force
  // settles at F / (m drag).
  const btVector3 kicked =
      bt.getLinearVelocity() + ToBullet(push.impulse * inverseMass + push.velocityChange);
  const Vec3 acceleration =
      push.force * inverseMass + push.acceleration + (rb.useGravity ? gravity : Vec3(0.0F));
  const btVector3 velocity =
      (kicked + ToBullet(acceleration) * dt) / (1.0F + std::max(rb.drag, 0.0F) * dt);
  bt.setLinearVelocity(velocity);
  // Bullet moves a body by its end-of-step velocity. A body that only falls moves by the mean of
  // its start and end velocities instead, exact for a free fall; one pushed by the game keeps
  // Bullet's step, which keeps spring-like pushes such as buoyancy from gaining energy.
  const bool pushed = push.force != Vec3(0.0F) || push.acceleration != Vec3(0.0F);
  body.freeFlightShift = pushed ? btVector3(0.0F, 0.0F, 0.0F) : (kicked - velocity) * (0.5F * dt);

  const btVector3 spin =
      bt.getAngularVelocity() +
      bt.getInvInertiaTensorWorld() * ToBullet(twist.force * dt + twist.impulse) +
      ToBullet(twist.acceleration * dt + twist.velocityChange);
  bt.setAngularVelocity(spin / (1.0F + std::max(rb.angularDrag, 0.0F) * dt));
  ConstrainSpin(bt, body.locks, rb.maxAngularVelocity);
}

void PhysicsWorld::Impl::FinishBody(BodyProxy& body) {
  Rigidbody& rb = *body.rigidbody;
  btRigidBody& bt = *body.body;
  if (!body.kinematic) {
    ConstrainSpin(bt, body.locks, rb.maxAngularVelocity);
    if (!body.touching) bt.getWorldTransform().getOrigin() += body.freeFlightShift;
    const btTransform& pose = bt.getWorldTransform();
    const Quat rotation = FromBullet(pose.getRotation());
    Transform& t = rb.transform();
    t.SetRotation(rotation);
    t.SetPosition(FromBullet(pose.getOrigin()) - rotation * body.centerOfMass);
    body.written = LocalPose(t);
  }
  rb.velocity_ = FromBullet(bt.getLinearVelocity());
  rb.angularVelocity_ = FromBullet(bt.getAngularVelocity());
  rb.pending_ = {};
}

// ---- Reports ----

void PhysicsWorld::DispatchReports() {
  Impl& w = *impl_;
  // Handlers cannot add reports (only steps do), so the list holds still while it is read.
  for (const PendingReport& report : w.reports) {
    Impl::Deliver(report, *report.a, *report.b, report.normal);
    Impl::Deliver(report, *report.b, *report.a, -report.normal);
  }
  w.reports.clear();
  w.EraseDeparted();
}

void PhysicsWorld::Impl::Deliver(const PendingReport& report, const ColliderProxy& receiver,
                                 const ColliderProxy& other, Vec3 normal) {
  // Either side may have left during earlier reports; then this one is not handed out.
  if (receiver.collider == nullptr || other.collider == nullptr) return;
  GameObject& otherObject = other.collider->gameObject();
  const Received received{report.kind,
                          {receiver.collider, other.collider, &otherObject},
                          {receiver.collider, other.collider, &otherObject, report.point, normal}};
  DeliverTo(receiver.collider->gameObject(), receiver, received);
  if (receiver.collider == nullptr || receiver.body == nullptr) return;
  const Rigidbody* body = receiver.body->rigidbody;
  if (body != nullptr && &body->gameObject() != &receiver.collider->gameObject()) {
    DeliverTo(body->gameObject(), receiver, received);
  }
}

void PhysicsWorld::Impl::DeliverTo(GameObject& object, const ColliderProxy& receiver,
                                   const Received& received) {
  const std::size_t count = object.components().size();
  for (std::size_t i = 0; i < count; ++i) {
    // A handler may switch the receiving collider or its object off, or load another scene.
    if (receiver.collider == nullptr || !object.activeInHierarchy()) return;
    if (i >= object.components().size()) return;
    Component& component = *object.components()[i];
    switch (received.kind) {
      case ReportKind::TriggerEnter:
        component.OnTriggerEnter(received.trigger);
        break;
      case ReportKind::TriggerExit:
        component.OnTriggerExit(received.trigger);
        break;
      case ReportKind::CollisionEnter:
        component.OnCollisionEnter(received.contact);
        break;
      case ReportKind::CollisionExit:
        component.OnCollisionExit(received.contact);
        break;
    }
  }
}

void PhysicsWorld::Impl::EraseDeparted() {
  std::erase_if(colliders, [](const auto& c) { return c->collider == nullptr && !c->placed; });
  std::erase_if(bodies, [](const auto& b) { return b->rigidbody == nullptr && !b->inWorld; });
}

// ---- Settings ----

float PhysicsWorld::StaticHitFraction(Vec3 from, Vec3 to) const {
  struct StaticSolids final : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const CollisionOwner& owner = OwnerOf(proxy);
      return owner.body == nullptr && !owner.trigger;
    }
  };
  StaticSolids solids(ToBullet(from), ToBullet(to));
  impl_->world.rayTest(solids.m_rayFromWorld, solids.m_rayToWorld, solids);
  return solids.hasHit() ? solids.m_closestHitFraction : 1.0F;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(Vec3 gravity) { impl_->gravity = gravity; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) {
    Log::Error("Physics layers are 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  impl_->layers.Set(a, b, collide);
  impl_->layersChanged = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return LayerMatrix::Valid(a) && LayerMatrix::Valid(b) && impl_->layers.Meet(a, b);
}

}  // namespace engine
