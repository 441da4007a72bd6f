/*
 * Checks how the engine turns real frame time into game time and fixed physics steps, and how it
 * recovers from a failed scene load. A counting component sits in an otherwise empty scene; each
 * test runs frames and then compares its counts and the engine's clocks. Step counts depend on
 * time left over from earlier frames, so the number of frames run beforehand matters.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/CaseNames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAreArray;

// Counts physics steps and keeps the frame time each hook saw.
class StepCounter : public Component {
  ENGINE_COMPONENT(StepCounter)
 public:
  int steps = 0;
  int updates = 0;
  float stepDelta = 0.0F;
  float updateDelta = 0.0F;

  // The same time().deltaTime reads as the step length in here and as the frame time in Update, so
  // each hook keeps its own copy.
  void FixedUpdate() override {
    ++steps;
    stepDelta = time().deltaTime;
  }
  void Update() override {
    ++updates;
    updateDelta = time().deltaTime;
  }
};

class EngineTest : public CoreTest {
 protected:
  // The reference is good only while this first scene stays loaded.
  StepCounter& counter_ = engine_.CreateEmptyScene().CreateObject("C").AddComponent<StepCounter>();
};

TEST_F(EngineTest, SixtyHertzFramesRunFiveStepsInSix) {
  std::vector<int> stepsPerFrame;
  for (int frame = 0; frame < 12; ++frame) {
    const int before = counter_.steps;
    Frames(1);
    stepsPerFrame.push_back(counter_.steps - before);
  }
  // A frame adds 1/60 s and a step uses up 0.02 s. Frame one holds 0.0167 s, too little; frame two
  // reaches 0.0333 s, runs one step and keeps 0.0133 s. Six frames make 0.1 s, exactly five steps,
  // so the pattern repeats.
  EXPECT_THAT(stepsPerFrame, ElementsAreArray({0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(counter_.stepDelta, 0.02F);
  EXPECT_FLOAT_EQ(counter_.updateDelta, static_cast<float>(kFrame));
  // With the 12 frames above this makes 60, one second, hence 50 steps of 0.02 s.
  Frames(48);
  EXPECT_EQ(counter_.steps, 50);
}

TEST_F(EngineTest, RealFrameTimeIsClampedToAThirdOfASecond) {
  Frames(1, 2.0);
  EXPECT_FLOAT_EQ(engine_.time().unscaledDeltaTime, static_cast<float>(1.0 / 3.0));
  EXPECT_FLOAT_EQ(counter_.updateDelta, static_cast<float>(1.0 / 3.0));
  EXPECT_DOUBLE_EQ(engine_.time().realtimeSinceStartup, 1.0 / 3.0);
  EXPECT_EQ(counter_.steps, 16);  // 0.333 s holds 16 whole steps
}

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeAndStepsButNotFrames) {
  Frames(6);
  const double gameTime = engine_.time().time;
  const int steps = counter_.steps;
  engine_.SetTimeScale(0.0);
  // Frames and real time go on: 6 + 30 gives the 36 updates expected below.
  Frames(30);
  EXPECT_EQ(counter_.updateDelta, 0.0F);
  EXPECT_EQ(counter_.steps, steps);
  EXPECT_EQ(counter_.updates, 36);
  EXPECT_DOUBLE_EQ(engine_.time().time, gameTime);
  EXPECT_NEAR(engine_.time().realtimeSinceStartup, 36 * kFrame, 1e-9);
}

struct ScaleCase {
  double scale;
  int steps;  // in one real second
  double gameTime;
};

class EngineTimeScaleTest : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(EngineTimeScaleTest, StepsFollowScaledTime) {
  engine_.SetTimeScale(GetParam().scale);
  Frames(60);
  EXPECT_EQ(counter_.steps, GetParam().steps);
  EXPECT_NEAR(engine_.time().time, GetParam().gameTime, 1e-9);
  EXPECT_NEAR(engine_.time().realtimeSinceStartup, 1.0, 1e-9);
}

// At scale 2 the 60 frames cover 2 s of game time, so 100 steps; a negative scale acts like 0 and
// does not run time backwards.
INSTANTIATE_TEST_SUITE_P(Scales, EngineTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0, 50, 1.0}, ScaleCase{0.5, 25, 0.5},
                                           ScaleCase{2.0, 100, 2.0}, ScaleCase{-1.0, 0, 0.0}),
                         [](const auto& test) {
                           return "Scale" + ::test::NumberName(test.param.scale);
                         });

TEST_F(EngineTest, ASceneThatFailsToLoadLeadsBackToTheFirstWithANotice) {
  engine_.SetBuildScenes({"first.json", "limits"});
  // The load waits for the end of the frame, so it takes the next line to make it fail and bring
  // in scene 0.
  engine_.LoadScene(1);
  Frames(1);
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_NE(scene().Find("A"), nullptr);
  EXPECT_EQ(engine_.notice(),
            "Scene 1 could not be loaded: " JETSKI_FIXTURE_DIR "/core/limits: is a folder");
  Frames(9 * 60);  // a notice stays for a few seconds only
  EXPECT_EQ(engine_.notice(), "");
}

}  // namespace
}  // namespace engine::test
