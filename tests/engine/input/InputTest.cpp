/*
 * Checks which input state lasts for one frame and which stays until it is changed. Presses,
 * pointer events and the focus flag go when a frame ends, while held keys and axes remain. The
 * first test ends frames by hand, the second lets the engine do it.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

TEST(InputTest, KeyPressesLastOneFrameWhileHeldKeysStay) {
  Input input;
  input.SetKey(Key::Escape, true);
  EXPECT_TRUE(input.WasPressed(Key::Escape));
  EXPECT_TRUE(input.IsDown(Key::Escape));
  input.SetKey(Key::Escape, true);  // a key repeat is no new press
  input.EndFrame();
  EXPECT_FALSE(input.WasPressed(Key::Escape));
  EXPECT_TRUE(input.IsDown(Key::Escape));
  // Release and press within the same frame still count as a new press, because the key was up in
  // between.
  input.SetKey(Key::Escape, false);
  input.SetKey(Key::Escape, true);
  EXPECT_TRUE(input.WasPressed(Key::Escape));
  EXPECT_FALSE(input.WasPressed(Key::Return));
}

TEST(InputTest, TheEngineClearsFrameEventsAtTheEndOfEachFrameButKeepsAxes) {
  Engine engine(EngineServices::ForTests(), ".");
  engine.CreateEmptyScene();
  Input& input = engine.input();
  input.SetKey(Key::Return, true);
  input.ReportFocusLost();
  input.AddPointerEvent(PointerEvent{0, PointerEvent::Phase::Down, Vec2(10.0F, 20.0F)});
  input.SetAxis("Vertical", 1.0F);
  EXPECT_TRUE(input.focusLost());
  EXPECT_EQ(input.pointerEvents().size(), 1u);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(input.WasPressed(Key::Return));
  EXPECT_FALSE(input.focusLost());
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_TRUE(input.IsDown(Key::Return));
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
}

}  // namespace
}  // namespace engine
