#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

struct ColliderProxy;

enum class ReportKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One report of a step, for both colliders of the pair; a has the lower id.
struct PendingReport {
  ReportKind kind;
  ColliderProxy* a;
  ColliderProxy* b;
  Vec3 point;   // first contact point, world
  Vec3 normal;  // from b toward a
};

// Keeps the set of touching collider pairs from step to step and reports its changes, read from
// Bullet's contact manifolds after each step. A pair starts touching on a real overlap and keeps
// touching while Bullet holds contact points for it (up to a few centimetres apart), which spares
// resting bodies a flicker of starts and ends.
class ContactTracker {
 public:
  // Appends the step's reports in pair order and flags bodies that touched a solid.
  void Scan(btCollisionDispatcher& dispatcher, std::vector<PendingReport>& out);
  // The collider left the world: its pairs end without a report.
  void Forget(const ColliderProxy& collider);

 private:
  struct Pair {
    ColliderProxy* a;
    ColliderProxy* b;
    bool trigger;
    float closest;  // smallest distance of the step's points; negative inside
    Vec3 point;
    Vec3 normal;
  };

  void Collect(const btPersistentManifold& manifold);
  void MergeDuplicates();
  static PendingReport Report(const Pair& pair, bool began);

  std::vector<Pair> touching_;  // sorted by ids
  std::vector<Pair> seen_;
  std::vector<Pair> next_;
};

}  // namespace engine
