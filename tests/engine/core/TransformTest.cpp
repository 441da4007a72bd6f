// World poses are cached: every change of an object, an ancestor or the parent link must show in
// the world values of the whole subtree at once.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// The world matrix rebuilt from local values alone, no cache involved.
glm::mat4 Reference(const Transform& t) {
  // Scale applies first, then rotation, then translation, because the rightmost matrix acts on the
  // point first.
  const glm::mat4 local = glm::translate(glm::mat4(1.0F), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0F), t.localScale());
  // Recursion climbs to the root, so each ancestor's matrix ends up to the left of its child's.
  const Transform* p = t.parent();
  return p ? Reference(*p) * local : local;
}

// Compares three cached results with the rebuilt matrix: a transformed point, the world position
// and the forward direction. The point has three different non-zero coordinates, so an error in
// any one axis shows.
void ExpectMatches(const Transform& t, const char* change) {
  const glm::mat4 expected = Reference(t);
  const Vec3 point(0.3F, -1.2F, 2.5F);
  const Vec3 expectedPoint = Vec3(expected * glm::vec4(point, 1.0F));
  const Vec3 got = t.TransformPoint(point);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], expectedPoint[i], 1e-4F) << change << ", axis " << i;
    EXPECT_NEAR(t.position()[i], expected[3][i], 1e-4F) << change << ", axis " << i;
    // Column 2 is the local z axis in world space and carries the scale, so it is brought to unit
    // length before it is compared with a direction. Column 3, used above, is the translation.
    const Vec3 forward = glm::normalize(Vec3(expected[2]));
    EXPECT_NEAR(t.forward()[i], forward[i], 1e-4F) << change << ", axis " << i;
  }
}

class TransformCacheTest : public CoreTest {
 protected:
  // Builds the chain root, middle, leaf and a separate object beside it. Members are initialised
  // in the order they are declared, so each parent exists before its child, and the scene is
  // created before scene() is used for the last one.
  TransformCacheTest()
      : root_(engine_.CreateEmptyScene().CreateObject("Root")),
        middle_(root_.CreateChild("Middle")),
        leaf_(middle_.CreateChild("Leaf")),
        other_(scene().CreateObject("Other")) {
    root_.transform().SetLocalPosition(Vec3(1.0F, 2.0F, 3.0F));
    root_.transform().SetLocalEulerAngles(Vec3(0.0F, 30.0F, 0.0F));
    middle_.transform().SetLocalPosition(Vec3(0.0F, 0.0F, 4.0F));
    middle_.transform().SetLocalScale(Vec3(2.0F));
    leaf_.transform().SetLocalPosition(Vec3(1.0F, 0.0F, 0.0F));
    other_.transform().SetLocalPosition(Vec3(-5.0F, 0.0F, 0.0F));
    other_.transform().SetLocalEulerAngles(Vec3(10.0F, 0.0F, 0.0F));
  }

  GameObject& root_;
  GameObject& middle_;
  GameObject& leaf_;
  GameObject& other_;
};

TEST_F(TransformCacheTest, EveryChangeReachesTheWholeSubtree) {
  // The changes run one after another on the same objects, so each starts from the poses the
  // earlier ones left and their order matters. For instance, the last reparenting starts with the
  // middle back under the root.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root moved", [&] { root_.transform().SetLocalPosition(Vec3(7.0F, 0.0F, -2.0F)); }},
      {"root turned", [&] { root_.transform().SetLocalEulerAngles(Vec3(20.0F, -45.0F, 5.0F)); }},
      {"root turned in world", [&] { root_.transform().Rotate(Vec3(0.0F, 90.0F, 0.0F)); }},
      {"middle scaled", [&] { middle_.transform().SetLocalScale(Vec3(1.0F, 3.0F, 0.5F)); }},
      {"middle placed in world", [&] { middle_.transform().SetPosition(Vec3(0.0F, 9.0F, 0.0F)); }},
      {"middle rotated in world",
       [&] { middle_.transform().SetEulerAngles(Vec3(0.0F, 0.0F, 60.0F)); }},
      {"leaf moved", [&] { leaf_.transform().SetLocalPosition(Vec3(0.0F, 1.0F, 1.0F)); }},
      {"middle reparented keeping its pose", [&] { middle_.SetParent(&other_); }},
      {"middle reparented in place", [&] { middle_.SetParent(&root_, false); }},
      {"middle made a root", [&] { middle_.SetParent(nullptr, false); }},
  };
  for (const auto& [name, change] : changes) {
    // Read first, so that every cache is filled before the change.
    for (const GameObject* o : {&root_, &middle_, &leaf_, &other_}) (void)o->transform().position();
    change();
    // All four objects are checked after each change, including those it should not affect.
    for (const GameObject* o : {&root_, &middle_, &leaf_, &other_})
      ExpectMatches(o->transform(), name);
  }
}

TEST_F(TransformCacheTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  const Vec3 before = leaf_.transform().position();
  const Quat turned = leaf_.transform().rotation();
  leaf_.SetParent(&other_);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(leaf_.transform().position()[i], before[i], 1e-4F);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
  // its absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(leaf_.transform().rotation(), turned)), 1.0F, 1e-5F);
}

TEST_F(TransformCacheTest, ChangeCountMovesOnlyWhenTheWorldPoseMay) {
  (void)leaf_.transform().position();
  // The count is taken after a read, once the pose has been brought up to date.
  const std::uint64_t settled = leaf_.transform().changes();
  other_.transform().SetLocalPosition(Vec3(3.0F));
  (void)leaf_.transform().position();
  EXPECT_EQ(leaf_.transform().changes(), settled) << "a stranger moved";
  root_.transform().SetLocalPosition(Vec3(3.0F));
  // Only a difference is required, not a step of one, so the count may move by more.
  EXPECT_NE(leaf_.transform().changes(), settled) << "an ancestor moved";
}

}  // namespace
}  // namespace engine::test
