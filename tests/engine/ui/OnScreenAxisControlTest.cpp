/*
 * Checks which source drives an input axis when on-screen pads and the engine's own axis value
 * compete: a held pad wins, and releasing it hands the axis to another held pad or else back to
 * the engine's value. The checks read the axis straight after each call, without running a frame.
 */
#include "engine/ui/OnScreenAxisControl.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class OnScreenAxisControlTest : public ::testing::Test {
 protected:
  OnScreenAxisControlTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }
  OnScreenAxisControl& Pad(const std::string& name, float value) {
    auto& pad = scene_->CreateObject(name).AddComponent<OnScreenAxisControl>();
    pad.axis = "Horizontal";
    pad.value = value;
    return pad;
  }
  float Axis() { return engine_.input().GetAxis("Horizontal"); }

  Engine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(OnScreenAxisControlTest, ReleasingHandsTheAxisBackToTheKeyboard) {
  OnScreenAxisControl& left = Pad("Left", -1.0F);
  left.Press();
  EXPECT_TRUE(left.held());
  EXPECT_FLOAT_EQ(Axis(), -1.0F);
  // Set while the pad is held, so the value has to be kept underneath and appear on release.
  engine_.input().SetEngineAxis("Horizontal", 1.0F);  // the right arrow is down meanwhile
  left.Release();
  EXPECT_FALSE(left.held());
  EXPECT_FLOAT_EQ(Axis(), 1.0F);
}

TEST_F(OnScreenAxisControlTest, AnotherPadStillHeldOnTheAxisTakesOver) {
  OnScreenAxisControl& left = Pad("Left", -1.0F);
  OnScreenAxisControl& right = Pad("Right", 1.0F);
  left.Press();
  right.Press();
  EXPECT_FLOAT_EQ(Axis(), 1.0F);
  right.Release();
  // Falling back to 0 here would ignore the left pad, which is still held.
  EXPECT_FLOAT_EQ(Axis(), -1.0F);
  left.Release();
  EXPECT_FLOAT_EQ(Axis(), 0.0F);
}

TEST_F(OnScreenAxisControlTest, AHiddenPadLetsGoAndCannotBePressed) {
  OnScreenAxisControl& left = Pad("Left", -1.0F);
  left.Press();
  // Hiding has to release the pad by itself, as no Release call follows.
  left.gameObject().SetActive(false);
  EXPECT_FALSE(left.held());
  EXPECT_FLOAT_EQ(Axis(), 0.0F);
  left.Press();
  EXPECT_FALSE(left.held());
  EXPECT_FLOAT_EQ(Axis(), 0.0F);
}

}  // namespace
}  // namespace engine
