/*
 * Feeds device events into Input in two ways. Keys, gamepad buttons and pointer events are passed
 * on as they arrive, while stick and trigger values are only stored in pad_. UpdateAxes then
 * combines the held keys with the stored values into two axes and writes those that differ from
 * the last values written. It has to run after the frame's events, or the axes lag behind them.
 */
#include "engine/input/DesktopInput.h"

#include <cmath>

namespace engine {
namespace {
constexpr std::array<const char*, 2> kAxisNames = {"Horizontal", "Vertical"};
constexpr float kChange = 1e-3F;

// Gamepad buttons act as keys, so the d-pad reaches the axes through KeyboardAxis like the arrow
// keys. Several buttons share one key, and releasing any of them releases that key. Key::Count
// stands for no key.
Key KeyFor(DesktopInput::PadButton button) {
  using B = DesktopInput::PadButton;
  switch (button) {
    case B::South:
      return Key::Return;
    case B::East:
    case B::Start:
    case B::Back:
      return Key::Escape;
    case B::West:
    case B::North:
      return Key::Space;
    case B::DpadLeft:
      return Key::Left;
    case B::DpadRight:
      return Key::Right;
    case B::DpadUp:
      return Key::Up;
    case B::DpadDown:
      return Key::Down;
  }
  return Key::Count;
}

// The stronger of two inputs for the same axis.
float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

void DesktopInput::KeyChanged(Key key, bool down) {
  // Only a press changes the mode; a release arriving after a touch leaves touch mode on.
  if (down) input_.SetUsingTouch(false);
  input_.SetKey(key, down);
}

void DesktopInput::PadButtonChanged(PadButton button, bool down) {
  if (down) input_.SetUsingTouch(false);
  const Key key = KeyFor(button);
  if (key != Key::Count) input_.SetKey(key, down);
}

void DesktopInput::PadAxisChanged(PadAxis axis, float value) {
  // A resting stick that drifts inside the dead zone must not end touch mode. The raw value is
  // stored, and UpdateAxes applies the dead zone again.
  if (DeadZone(value) != 0.0F) input_.SetUsingTouch(false);
  pad_[static_cast<std::size_t>(axis)] = value;
}

void DesktopInput::Pointer(int id, PointerEvent::Phase phase, Vec2 canvasPosition) {
  if (id > 0 && phase == PointerEvent::Phase::Down) input_.SetUsingTouch(true);
  input_.AddPointerEvent(PointerEvent{id, phase, canvasPosition});
}

void DesktopInput::PadDisconnected() {
  pad_.fill(0.0F);
  for (Key key : {Key::Return, Key::Escape, Key::Space}) input_.SetKey(key, false);
}

void DesktopInput::FocusLost() {
  // Keys held while the window lost focus never report their release.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) input_.SetKey(static_cast<Key>(k), false);
  pad_.fill(0.0F);
  input_.ReportFocusLost();
}

float DesktopInput::KeyboardAxis(Key negative, Key negativeAlt, Key positive,
                                 Key positiveAlt) const {
  const bool minus = input_.IsDown(negative) || input_.IsDown(negativeAlt);
  const bool plus = input_.IsDown(positive) || input_.IsDown(positiveAlt);
  // Opposite keys held together cancel to 0, and two keys for the same direction still count as 1.
  return static_cast<float>(plus) - static_cast<float>(minus);
}

// With the dead zone at 0.15, an input of 0.1 gives 0 and -0.575 gives -(0.425 / 0.85) = -0.5.
// Magnitudes above 1 are capped at 1.
float DesktopInput::DeadZone(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < kDeadZone) return 0.0F;
  // Rescaled so the axis starts from 0 at the edge of the dead zone.
  return std::copysign(std::fmin(1.0F, (magnitude - kDeadZone) / (1.0F - kDeadZone)), value);
}

void DesktopInput::UpdateAxes() {
  const auto pad = [this](PadAxis axis) { return pad_[static_cast<std::size_t>(axis)]; };
  const float triggers = DeadZone(pad(PadAxis::TriggerRight)) - DeadZone(pad(PadAxis::TriggerLeft));
  // Keyboard values come first and Stronger keeps its first argument on a tie, so a held key beats
  // a fully deflected stick. LeftY is negated because gamepads report down as positive, while up
  // is positive here.
  const std::array<float, 2> values = {
      Stronger(KeyboardAxis(Key::Left, Key::A, Key::Right, Key::D), DeadZone(pad(PadAxis::LeftX))),
      Stronger(KeyboardAxis(Key::Down, Key::S, Key::Up, Key::W),
               Stronger(triggers, -DeadZone(pad(PadAxis::LeftY))))};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Compared with the last value written, not the last frame's, so slow movement adds up: steps
    // of 0.0004 from 0 are written on the third frame, at 0.0012.
    if (std::fabs(values[i] - written_[i]) < kChange) continue;
    written_[i] = values[i];
    input_.SetEngineAxis(kAxisNames[i], values[i]);
    input_.SetAxis(kAxisNames[i], values[i]);
  }
}

}  // namespace engine
