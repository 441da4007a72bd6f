#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/CaseNames.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;
// Angles come back through float trigonometry; a few thousandths of a degree is noise.
constexpr float kAngleTol = 2e-3f;

const Vec3 kForward(0.0f, 0.0f, 1.0f);
const Vec3 kUp(0.0f, 1.0f, 0.0f);
const Vec3 kRight(1.0f, 0.0f, 0.0f);

std::string VectorName(const testing::TestParamInfo<Vec3>& info) {
  return ::test::NumbersName({info.param.x, info.param.y, info.param.z});
}

void ExpectVecNear(Vec3 expected, Vec3 actual, float tol = kTol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// Compares where the rotations send the local axes, so q and -q count as the same rotation.
void ExpectSameRotation(Quat expected, Quat actual) {
  ExpectVecNear(Forward(expected), Forward(actual));
  ExpectVecNear(Up(expected), Up(actual));
}

// Distance between two angles on the circle, 0..180.
float AngleDistance(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

void ExpectInTurnRange(Vec3 angles) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(angles[i], 0.0f) << "component " << i;
    EXPECT_LT(angles[i], 360.0f) << "component " << i;
  }
}

struct AxesCase {
  Vec3 angles;
  Vec3 forward;
  Vec3 up;
  Vec3 right;
};

class EulerAxesTest : public testing::TestWithParam<AxesCase> {};

TEST_P(EulerAxesTest, RotatesLocalAxes) {
  const AxesCase& c = GetParam();
  const Quat q = EulerToQuat(c.angles);
  ExpectVecNear(c.forward, Forward(q));
  ExpectVecNear(c.up, Up(q));
  ExpectVecNear(c.right, Right(q));
}

INSTANTIATE_TEST_SUITE_P(
    Math, EulerAxesTest,
    testing::Values(AxesCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                    // Positive yaw turns right.
                    AxesCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                    AxesCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    AxesCase{{0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
                    // Positive pitch tips the nose down.
                    AxesCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                    AxesCase{{-30, 0, 0}, {0, 0.5f, 0.8660254f}, {0, 0.8660254f, -0.5f}, {1, 0, 0}},
                    // Positive roll tips the top left.
                    AxesCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                    // Roll comes before yaw: the rolled top is then yawed round to +Z.
                    AxesCase{{0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                    // Roll comes before pitch: the rolled right side is then pitched round to +Z.
                    AxesCase{{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
                    // Pitch comes before yaw: the lowered nose stays down, the top turns right.
                    AxesCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}}),
    [](const auto& test) {
      return ::test::NumbersName({test.param.angles.x, test.param.angles.y, test.param.angles.z});
    });

class EulerRoundTripTest : public testing::TestWithParam<Vec3> {};

// Pitch within 90 degrees of level has exactly one angle triple per rotation.
TEST_P(EulerRoundTripTest, GivesBackTheAnglesModulo360) {
  const Vec3 angles = GetParam();
  const Vec3 back = QuatToEuler(EulerToQuat(angles));
  ExpectInTurnRange(back);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(0.0f, AngleDistance(angles[i], back[i]), kAngleTol) << "component " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTripTest,
                         testing::Values(Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(-10, -20, -30),
                                         Vec3(45, 135, 225), Vec3(-30, 350, 10), Vec3(89, 0, 0),
                                         Vec3(-89, 270, 180), Vec3(0, 720, -360), Vec3(15, 180, 0),
                                         Vec3(60, 359.5f, 0.5f), Vec3(-1e-5f, -1e-5f, -1e-5f)),
                         VectorName);

class EulerEquivalenceTest : public testing::TestWithParam<Vec3> {};

// Any triple, including pitch beyond 90 and the straight-up case, decomposes into angles that
// rebuild the same rotation.
TEST_P(EulerEquivalenceTest, RebuildsTheSameRotation) {
  const Quat q = EulerToQuat(GetParam());
  const Vec3 angles = QuatToEuler(q);
  ExpectInTurnRange(angles);
  ExpectSameRotation(q, EulerToQuat(angles));
}

INSTANTIATE_TEST_SUITE_P(Math, EulerEquivalenceTest,
                         testing::Values(Vec3(120, 0, 0), Vec3(180, 30, 40), Vec3(-135, 200, -70),
                                         Vec3(90, 40, 25), Vec3(-90, 40, 25), Vec3(270, -60, 300),
                                         Vec3(89.999f, 10, 20), Vec3(400, 500, 600)),
                         VectorName);

TEST(MathTest, QuatToEulerPicksPitchWithin90DegreesOfLevel) {
  // Pitch 120 is pitch 60 seen from the other side: yaw and roll turn by 180.
  ExpectVecNear({60, 180, 180}, QuatToEuler(EulerToQuat({120, 0, 0})), kAngleTol);
}

TEST(MathTest, QuatToEulerPutsAllOfTheTurnIntoYawWhenStraightDown) {
  // Nose down, yaw and roll share one axis; only yaw - roll is defined.
  ExpectVecNear({90, 15, 0}, QuatToEuler(EulerToQuat({90, 40, 25})), kAngleTol);
  // Nose up, yaw + roll is defined.
  ExpectVecNear({270, 65, 0}, QuatToEuler(EulerToQuat({-90, 40, 25})), kAngleTol);
}

TEST(MathTest, QuatToEulerNormalisesItsInput) {
  const Quat q = EulerToQuat({10, 20, 30});
  ExpectVecNear({10, 20, 30}, QuatToEuler(q * 3.0f), kAngleTol);
}

TEST(MathTest, Clamp01) {
  struct Case {
    float in;
    float out;
  };
  for (const Case& c : std::vector<Case>{{-1, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {2.5f, 1}}) {
    EXPECT_EQ(c.out, Clamp01(c.in)) << c.in;
  }
}

TEST(MathTest, LerpClampsItsFactorAndHitsBothEnds) {
  const Vec3 a(1, -2, 3);
  const Vec3 b(5, 6, -1);
  struct Case {
    float t;
    Vec3 expected;
  };
  for (const Case& c : std::vector<Case>{
           {-0.5f, a}, {0, a}, {0.25f, {2, 0, 2}}, {0.5f, {3, 2, 1}}, {1, b}, {3, b}}) {
    SCOPED_TRACE(c.t);
    ExpectVecNear(c.expected, Lerp(a, b, c.t));
  }
  EXPECT_EQ(b, Lerp(a, b, 1.0f));
}

TEST(MathTest, LerpAnglesTakesPlainNumbersNotTheShortWay) {
  ExpectVecNear({180, 180, 180}, LerpAngles({350, 350, 350}, {10, 10, 10}, 0.5f));
  ExpectVecNear({0, 90, -45}, LerpAngles({0, 0, 0}, {0, 180, -90}, 0.5f));
  ExpectVecNear({10, 10, 10}, LerpAngles({350, 350, 350}, {10, 10, 10}, 2.0f));
  ExpectVecNear({350, 350, 350}, LerpAngles({350, 350, 350}, {10, 10, 10}, -1.0f));
}

TEST(MathTest, DeltaAngleIsTheSignedShorterTurn) {
  struct Case {
    float from, to, turn;
  };
  for (const Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{180, 0, 180},
                       Case{-170, 170, -20}, Case{720, 45, 45}, Case{30, 30, 0}}) {
    EXPECT_NEAR(DeltaAngle(c.from, c.to), c.turn, 1e-4f) << c.from << " -> " << c.to;
  }
}

struct QuatBlendCase {
  const char* name;
  Quat (*blend)(Quat, Quat, float);
};

class QuatBlendTest : public testing::TestWithParam<QuatBlendCase> {};

TEST_P(QuatBlendTest, HalfwayBetweenYaw0And90IsYaw45) {
  const Quat q = GetParam().blend(EulerToQuat({0, 0, 0}), EulerToQuat({0, 90, 0}), 0.5f);
  ExpectSameRotation(EulerToQuat({0, 45, 0}), q);
}

TEST_P(QuatBlendTest, TakesTheShorterPath) {
  // -b is the same rotation as b but lies on the far side of the sphere from a.
  const Quat b = -EulerToQuat({0, 90, 0});
  const Quat q = GetParam().blend(EulerToQuat({0, 0, 0}), b, 0.5f);
  ExpectSameRotation(EulerToQuat({0, 45, 0}), q);
  // Across 350 -> 10 the short way passes 0, not 180.
  const Quat across = GetParam().blend(EulerToQuat({0, 350, 0}), EulerToQuat({0, 10, 0}), 0.5f);
  ExpectSameRotation(EulerToQuat({0, 0, 0}), across);
}

TEST_P(QuatBlendTest, ClampsItsFactor) {
  const Quat a = EulerToQuat({10, 20, 30});
  const Quat b = EulerToQuat({-40, 100, 5});
  ExpectSameRotation(a, GetParam().blend(a, b, -2.0f));
  ExpectSameRotation(b, GetParam().blend(a, b, 5.0f));
}

TEST_P(QuatBlendTest, GivesUnitQuaternions) {
  const Quat a = EulerToQuat({10, 20, 30});
  for (const Quat b : {EulerToQuat({-40, 100, 5}), EulerToQuat({10, 20, 30.0001f}), -a}) {
    for (const float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
      EXPECT_NEAR(1.0f, glm::length(GetParam().blend(a, b, t)), kTol) << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Math, QuatBlendTest,
                         testing::Values(QuatBlendCase{"Nlerp", &Nlerp},
                                         QuatBlendCase{"Slerp", &Slerp}),
                         [](const testing::TestParamInfo<QuatBlendCase>& param) {
                           return param.param.name;
                         });

TEST(MathTest, SlerpMovesAtConstantAngularSpeed) {
  const Quat a = EulerToQuat({0, 0, 0});
  const Quat b = EulerToQuat({0, 90, 0});
  ExpectSameRotation(EulerToQuat({0, 22.5f, 0}), Slerp(a, b, 0.25f));
  // The normalised chord lags behind the arc away from the ends.
  EXPECT_GT(std::abs(AngleBetween(Forward(Nlerp(a, b, 0.25f)), kForward) - 22.5f), 0.5f);
}

TEST(MathTest, SmoothStepEase) {
  struct Case {
    float current;
    float target;
    float rate;
    float dt;
    float expected;
  };
  const std::vector<Case> cases{
      {20, 100, 5, 0.2f, 100},          // rate * dt = 1 arrives
      {20, 100, 10, 0.5f, 100},         // and so does anything beyond
      {0.1f, 5, 10, 1.0f, 5},           // exactly, from an awkward start
      {20, 100, 5, 0, 20},              // no time, no movement
      {20, 100, 5, -1, 20},             // negative factor clamps to 0
      {0, 100, 5, 0.1f, 50},            // u = 0.5 gives s = 0.5
      {0, 100, 5, 0.05f, 15.625f},      // u = 0.25 gives s = 3/16 - 2/64
      {100, 5, 10, 0.025f, 85.15625f},  // easing down: s = 0.15625 of the way
      {7, 7, 5, 0.1f, 7},               // already there stays there
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.expected, SmoothStepEase(c.current, c.target, c.rate, c.dt))
        << c.current << " -> " << c.target << " rate " << c.rate << " dt " << c.dt;
  }
}

TEST(MathTest, LookRotationAlongPlusXIsYaw90) {
  ExpectSameRotation(EulerToQuat({0, 90, 0}), LookRotation({1, 0, 0}));
  ExpectSameRotation(EulerToQuat({0, 0, 0}), LookRotation({0, 0, 5}));
}

class LookRotationTest : public testing::TestWithParam<Vec3> {};

TEST_P(LookRotationTest, PointsForwardWithUpAsCloseToUpAsPossible) {
  const Vec3 forward = GetParam();
  const Vec3 up(0.2f, 1.0f, -0.1f);
  const Quat q = LookRotation(forward, up);
  EXPECT_NEAR(1.0f, glm::length(q), kTol);
  ExpectVecNear(glm::normalize(forward), Forward(q));
  // The rotated up lies in the plane of forward and the wanted up, on the wanted up's side.
  EXPECT_NEAR(0.0f, glm::dot(Up(q), glm::cross(up, forward)), kTol);
  EXPECT_GT(glm::dot(Up(q), up), 0.0f);
  // Right stays level with respect to the wanted up.
  EXPECT_NEAR(0.0f, glm::dot(Right(q), up), kTol);
}

INSTANTIATE_TEST_SUITE_P(Math, LookRotationTest,
                         testing::Values(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -3),
                                         Vec3(-1, 0.5f, 2), Vec3(0.3f, -4, 0.1f), Vec3(1, 1, 1)),
                         VectorName);

TEST(MathTest, LookRotationMatchesYawAndPitch) {
  // Along (1, -1, 0): yaw 90 and nose 45 degrees down.
  ExpectSameRotation(EulerToQuat({45, 90, 0}), LookRotation({1, -1, 0}));
}

TEST(MathTest, LookRotationAlongUpStillPointsForward) {
  struct Case {
    Vec3 forward;
    Vec3 up;
  };
  for (const Case& c : std::vector<Case>{{{0, 1, 0}, {0, 1, 0}},
                                         {{0, -2, 0}, {0, 1, 0}},
                                         {{0, 0, -1}, {0, 0, 1}},
                                         {{1, 2, 3}, {0, 0, 0}}}) {
    const Quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(1.0f, glm::length(q), kTol);
    ExpectVecNear(glm::normalize(c.forward), Forward(q));
  }
  // Looking straight up from level is a pitch of -90, yaw untouched.
  ExpectSameRotation(EulerToQuat({-90, 0, 0}), LookRotation({0, 1, 0}));
}

TEST(MathTest, LookRotationOfZeroForwardIsIdentity) {
  ExpectSameRotation(Quat(1, 0, 0, 0), LookRotation({0, 0, 0}));
  ExpectSameRotation(Quat(1, 0, 0, 0), LookRotation({0, 0, 0}, {0, 0, 0}));
}

TEST(MathTest, AngleBetweenUpAndUpTilted60Is60) {
  for (const Vec3 tilt : {Vec3(60, 0, 0), Vec3(0, 0, 60), Vec3(-60, 0, 0), Vec3(60, 123, 0)}) {
    EXPECT_NEAR(60.0f, AngleBetween(kUp, Up(EulerToQuat(tilt))), kAngleTol);
  }
}

TEST(MathTest, AngleBetween) {
  struct Case {
    Vec3 a;
    Vec3 b;
    float degrees;
  };
  const std::vector<Case> cases{
      {kUp, kUp, 0},
      {kUp, kUp * 7.0f, 0},
      {kForward, kRight, 90},
      {kForward, -kForward, 180},
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{2, 0, 0}, {-1, 1.7320508f, 0}, 120},
      {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},  // nearly parallel stays precise
      {{0, 0, 0}, kUp, 0},
      {kUp, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.degrees, AngleBetween(c.a, c.b), 1e-4f)
        << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") vs (" << c.b.x << ", " << c.b.y
        << ", " << c.b.z << ")";
  }
}

}  // namespace
}  // namespace engine
