/*
 * Compares the collider pairs in contact after a step with those kept from the step before, and
 * turns the differences into enter and exit reports. Scan gathers a pair from each manifold with
 * contact points, merges repeats, then walks the old and new lists side by side. That walk needs
 * both lists sorted by ids with the lower id first in each pair, which Collect, MergeDuplicates
 * and the order of filling next_ ensure.
 */
#include "engine/physics/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <utility>

#include "engine/physics/PhysicsProxies.h"

namespace engine {
namespace {

// The cast is unchecked: the object's user pointer must be a CollisionOwner.
const CollisionOwner& OwnerOf(const btCollisionObject* object) {
  return *static_cast<const CollisionOwner*>(object->getUserPointer());
}

// The collider behind one side of a manifold; a compound names its child by index.
ColliderProxy* ColliderOf(const CollisionOwner& owner, int childIndex) {
  if (owner.collider != nullptr) return owner.collider;
  if (owner.body == nullptr || childIndex < 0) return nullptr;
  const auto index = static_cast<std::size_t>(childIndex);
  return index < owner.body->solids.size() ? owner.body->solids[index] : nullptr;
}

bool Before(const ColliderProxy* a1, const ColliderProxy* b1, const ColliderProxy* a2,
            const ColliderProxy* b2) {
  return a1->id != a2->id ? a1->id < a2->id : b1->id < b2->id;
}

}  // namespace

void ContactTracker::Scan(btCollisionDispatcher& dispatcher, std::vector<PendingReport>& out) {
  seen_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) Collect(*dispatcher.getManifoldByIndexInternal(i));
  MergeDuplicates();

  next_.clear();
  auto was = touching_.begin();
  auto now = seen_.begin();
  while (was != touching_.end() || now != seen_.end()) {
    // An old pair that sorts before the next new one is gone. With old 1-2, 1-4 and new 1-2, 1-3,
    // the walk keeps 1-2, begins 1-3 and ends 1-4.
    if (now == seen_.end() || (was != touching_.end() && Before(was->a, was->b, now->a, now->b))) {
      out.push_back(Report(*was++, false));
    } else if (was == touching_.end() || Before(now->a, now->b, was->a, was->b)) {
      // A pair that is merely near is not remembered, so it can still begin in a later step.
      if (now->closest < 0.0F) {  // a real overlap
        out.push_back(Report(*now, true));
        next_.push_back(*now);
      }
      ++now;
    } else {
      // Takes the new entry, so that a later exit report carries the latest contact point and
      // normal.
      next_.push_back(*now++);
      ++was;
    }
  }
  std::swap(touching_, next_);
}

void ContactTracker::Forget(const ColliderProxy& collider) {
  // Erasing keeps the remaining pairs in order, as the walk in Scan needs.
  std::erase_if(touching_, [&collider](const Pair& pair) {
    return pair.a == &collider || pair.b == &collider;
  });
}

void ContactTracker::Collect(const btPersistentManifold& manifold) {
  const int points = manifold.getNumContacts();
  if (points == 0) return;
  const btManifoldPoint& first = manifold.getContactPoint(0);
  ColliderProxy* a = ColliderOf(OwnerOf(manifold.getBody0()), first.m_index0);
  ColliderProxy* b = ColliderOf(OwnerOf(manifold.getBody1()), first.m_index1);
  if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) return;

  float closest = first.getDistance();
  for (int i = 1; i < points; ++i) {
    closest = std::min(closest, manifold.getContactPoint(i).getDistance());
  }
  const bool trigger = a->isTrigger || b->isTrigger;
  // Only solid contact counts here: a touching body skips its free-flight shift at the end of the
  // step, and a trigger must not cause that.
  if (!trigger) {
    for (const ColliderProxy* side : {a, b}) {
      if (side->body != nullptr) side->body->touching = true;
    }
  }
  const Vec3 point = FromBullet((first.getPositionWorldOnA() + first.getPositionWorldOnB()) * 0.5F);
  Vec3 normal = FromBullet(first.m_normalWorldOnB);  // from body 1 toward body 0
  if (b->id < a->id) {
    std::swap(a, b);
    // The normal must point from b toward a, so it turns round with the swap.
    normal = -normal;
  }
  seen_.push_back({a, b, trigger, closest, point, normal});
}

void ContactTracker::MergeDuplicates() {
  // Stable: of a pair's manifolds, the first one found gives the contact point.
  std::stable_sort(seen_.begin(), seen_.end(),
                   [](const Pair& x, const Pair& y) { return Before(x.a, x.b, y.a, y.b); });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    // Equal pairs are neighbours after the sort, so comparing with the last one kept is enough.
    if (kept > 0 && seen_[kept - 1].a == seen_[i].a && seen_[kept - 1].b == seen_[i].b) {
      seen_[kept - 1].closest = std::min(seen_[kept - 1].closest, seen_[i].closest);
    } else {
      seen_[kept++] = seen_[i];
    }
  }
  seen_.resize(kept);
}

PendingReport ContactTracker::Report(const Pair& pair, bool began) {
  const ReportKind kind = pair.trigger
                              ? (began ? ReportKind::TriggerEnter : ReportKind::TriggerExit)
                              : (began ? ReportKind::CollisionEnter : ReportKind::CollisionExit);
  return {kind, pair.a, pair.b, pair.point, pair.normal};
}

}  // namespace engine
