/*
 * Checks how keyboard, gamepad, pointer and focus events are turned into the state of an Input
 * object. DesktopInput holds a reference to the Input it feeds: a test reports device events to
 * the first and reads the result from the second. Axes need one more step, since key and stick
 * changes show in them only after UpdateAxes. Most tests build a fresh pair, so no held key leaks
 * from one case to the next.
 */
#include "engine/input/DesktopInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using PadAxis = DesktopInput::PadAxis;
using PadButton = DesktopInput::PadButton;

// Keys held together, and the axis values they should give.
struct KeyCase {
  std::vector<Key> held;
  float horizontal;
  float vertical;
};

TEST(DesktopInputTest, ArrowsAndWasdDriveBothAxisSets) {
  // Opposite keys cancel to zero, even across the two layouts, as with Up and S. Two keys for the
  // same direction do not add up: A with Left stays at -1, not -2.
  const KeyCase cases[] = {
      {{}, 0.0F, 0.0F},
      {{Key::Up}, 0.0F, 1.0F},
      {{Key::W}, 0.0F, 1.0F},
      {{Key::S}, 0.0F, -1.0F},
      {{Key::Left}, -1.0F, 0.0F},
      {{Key::D, Key::W}, 1.0F, 1.0F},
      {{Key::Left, Key::Right}, 0.0F, 0.0F},
      {{Key::A, Key::Left}, -1.0F, 0.0F},
      {{Key::Up, Key::S}, 0.0F, 0.0F},
  };
  for (const KeyCase& c : cases) {
    Input input;
    DesktopInput desktop(input);
    for (Key key : c.held) desktop.KeyChanged(key, true);
    desktop.UpdateAxes();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(input.GetEngineAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetEngineAxis("Vertical"), c.vertical);
  }
}

TEST(DesktopInputTest, AxesAreWrittenOnlyWhenTheDevicesChange) {
  Input input;
  DesktopInput desktop(input);
  desktop.UpdateAxes();
  input.SetAxis("Vertical", 0.8F);  // a script or an on-screen pad
  // No device changed since the last update, so this call must leave the value set from outside
  // alone. The key press below is a change and takes the axis over.
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8F);
  desktop.KeyChanged(Key::Up, true);
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
  desktop.KeyChanged(Key::Up, false);
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0F);
}

TEST(DesktopInputTest, GamepadSticksAndTriggersHaveADeadZone) {
  Input input;
  DesktopInput desktop(input);
  // Both values are small enough to count as rest, so the axes stay at exactly zero.
  desktop.PadAxisChanged(PadAxis::LeftX, 0.1F);
  desktop.PadAxisChanged(PadAxis::TriggerRight, 0.05F);
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0F);
  desktop.PadAxisChanged(PadAxis::LeftX, -1.0F);
  desktop.PadAxisChanged(PadAxis::TriggerRight, 1.0F);
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
  // The right trigger drives forward and the left one backward on the same axis, so one is let go
  // before the other is measured.
  desktop.PadAxisChanged(PadAxis::TriggerRight, 0.0F);
  desktop.PadAxisChanged(PadAxis::TriggerLeft, 0.575F);  // half way past the dead zone
  desktop.UpdateAxes();
  // The range beyond the dead zone is stretched to reach the full 1. With a dead zone of 0.15 this
  // gives (0.575 - 0.15) / 0.85 = 0.5, negative for the left trigger.
  EXPECT_NEAR(input.GetAxis("Vertical"), -0.5F, 1e-5F);
  desktop.PadAxisChanged(PadAxis::TriggerLeft, 0.0F);
  desktop.PadAxisChanged(PadAxis::LeftY, -1.0F);  // stick pushed forward reads negative
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
  // The stick still reads full forward here, so key and stick pull with equal strength in opposite
  // directions.
  desktop.KeyChanged(Key::Down, true);  // the stronger input of the two wins; here a tie: keys
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0F);
  // LeftX has stayed at -1 since it was set above and is never reset by hand, so a horizontal zero
  // below shows that disconnecting clears the pad's state.
  desktop.PadDisconnected();
  desktop.KeyChanged(Key::Down, false);
  desktop.UpdateAxes();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0F);
}

TEST(DesktopInputTest, GamepadButtonsArriveAsTheGamesKeys) {
  const std::pair<PadButton, Key> cases[] = {
      {PadButton::South, Key::Return}, {PadButton::Start, Key::Escape},
      {PadButton::Back, Key::Escape},  {PadButton::West, Key::Space},
      {PadButton::North, Key::Space},  {PadButton::DpadLeft, Key::Left},
      {PadButton::East, Key::Escape},
  };
  // Several buttons share a key, so every pair gets its own Input; otherwise a press left over
  // from an earlier button could satisfy the check.
  for (const auto& [button, key] : cases) {
    Input input;
    DesktopInput desktop(input);
    desktop.PadButtonChanged(button, true);
    EXPECT_TRUE(input.WasPressed(key));
    desktop.PadButtonChanged(button, false);
    EXPECT_FALSE(input.IsDown(key));
  }
}

TEST(DesktopInputTest, LosingFocusReleasesEverythingAndSaysSo) {
  Input input;
  DesktopInput desktop(input);
  desktop.KeyChanged(Key::W, true);
  desktop.PadAxisChanged(PadAxis::LeftX, 1.0F);
  desktop.UpdateAxes();
  desktop.FocusLost();
  // The axes must be updated once more after the loss of focus before they can read zero.
  desktop.UpdateAxes();
  EXPECT_TRUE(input.focusLost());
  EXPECT_FALSE(input.IsDown(Key::W));
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0F);
}

TEST(DesktopInputTest, PointersBecomeFrameEvents) {
  Input input;
  DesktopInput desktop(input);
  desktop.Pointer(0, PointerEvent::Phase::Down, Vec2(100.0F, 50.0F));
  desktop.Pointer(3, PointerEvent::Phase::Up, Vec2(900.0F, 40.0F));
  // Events are kept in order of arrival with their own ids, and a release is recorded even when no
  // press with that id came before.
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[1].id, 3);
  EXPECT_EQ(input.pointerEvents()[1].phase, PointerEvent::Phase::Up);
  EXPECT_EQ(input.pointerEvents()[0].position, Vec2(100.0F, 50.0F));
}

TEST(DesktopInputTest, ATouchSwitchesToTouchUntilAKeyAButtonOrAStickIsUsed) {
  Input input;
  DesktopInput feed(input);
  EXPECT_FALSE(input.usingTouch()) << "the desktop starts on keys";
  struct Step {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers and get the object
    // as an argument.
    void (*act)(DesktopInput&);
    bool touch;
  };
  // The steps share one object, so each expected value depends on those before it. Pointer 0 is
  // the mouse and does not count as touch, while ids 1 and 2 do. Releasing a key and a stick value
  // inside the dead zone leave the mode as it was.
  const Step steps[] = {
      {"the mouse", [](DesktopInput& f) { f.Pointer(0, PointerEvent::Phase::Down, Vec2(5)); },
       false},
      {"a touch", [](DesktopInput& f) { f.Pointer(1, PointerEvent::Phase::Down, Vec2(5)); }, true},
      {"a finger lifted", [](DesktopInput& f) { f.Pointer(1, PointerEvent::Phase::Up, Vec2(5)); },
       true},
      {"a key released", [](DesktopInput& f) { f.KeyChanged(Key::Up, false); }, true},
      {"a key", [](DesktopInput& f) { f.KeyChanged(Key::Up, true); }, false},
      {"a second touch", [](DesktopInput& f) { f.Pointer(2, PointerEvent::Phase::Down, Vec2(5)); },
       true},
      {"stick drift", [](DesktopInput& f) { f.PadAxisChanged(PadAxis::LeftX, 0.1F); }, true},
      {"a stick", [](DesktopInput& f) { f.PadAxisChanged(PadAxis::LeftX, 0.8F); }, false},
      {"a touch again", [](DesktopInput& f) { f.Pointer(1, PointerEvent::Phase::Down, Vec2(5)); },
       true},
      {"a button", [](DesktopInput& f) { f.PadButtonChanged(PadButton::South, true); }, false},
  };
  for (const Step& step : steps) {
    step.act(feed);
    // Ending the frame before the check shows that the mode outlasts the frame's events.
    input.EndFrame();
    EXPECT_EQ(input.usingTouch(), step.touch) << step.what;
  }
}

}  // namespace
}  // namespace engine
