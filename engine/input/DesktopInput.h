#pragma once

#include <array>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

// Turns keyboard, gamepad and pointer events, already stripped of the windowing library, into
// the engine's input. Arrows and WASD, the gamepad's left stick, triggers and d-pad give the
// "Horizontal" and "Vertical" axes; they are written to the engine axes and the virtual axes
// only when they change, so values that scripts or on-screen pads set are left alone while no
// key or stick moves. A touch switches the input to touch; a key, a gamepad button or a stick
// moved past its dead zone switches it back.
class DesktopInput {
 public:
  enum class PadButton {
    South,
    East,
    West,
    North,
    Start,
    Back,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown
  };
  enum class PadAxis { LeftX, LeftY, TriggerLeft, TriggerRight };
  static constexpr float kDeadZone = 0.15F;

  explicit DesktopInput(Input& input) : input_(input) {}

  void KeyChanged(Key key, bool down);
  void PadButtonChanged(PadButton button, bool down);
  // Sticks -1..1 with +Y down, as gamepads report them; triggers 0..1.
  void PadAxisChanged(PadAxis axis, float value);
  void PadDisconnected();
  // The mouse is pointer 0, touches 1 and up.
  void Pointer(int id, PointerEvent::Phase phase, Vec2 canvasPosition);
  void FocusLost();
  // After the frame's events: writes the axes that changed.
  void UpdateAxes();

  float horizontal() const { return written_[0]; }
  float vertical() const { return written_[1]; }

 private:
  float KeyboardAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;
  static float DeadZone(float value);

  Input& input_;
  std::array<float, 4> pad_{};  // by PadAxis
  std::array<float, 2> written_{};
};

}  // namespace engine
