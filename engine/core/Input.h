#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The keys the game asks about. Gamepad buttons arrive as keys too: confirm (south) as Return,
// east (back), start and back as Escape, west and north as Space (the flip), the d-pad as the
// arrows.
// New keys go last, before Count: recorded replays keep keys by these numbers.
enum class Key {
  Escape,
  Return,
  Space,
  F12,
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  Tab,
  Minus,  // "-", also on the keypad
  Plus,   // "=" (the "+" key unshifted), also "+" on the keypad
  Count
};

// A touch or mouse pointer going down, moving or coming up, in canvas units (the 1024 x 576
// reference canvas, origin at the bottom-left). The mouse is pointer 0, touches 1 and up.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  int id = 0;
  Phase phase = Phase::Down;
  Vec2 position{0.0F};

  bool operator==(const PointerEvent&) const = default;
};

// Named input axes from -1 to 1. The virtual axes are fed by on-screen controls and, on the
// desktop, by keyboard and gamepad; the engine axes by keyboard and gamepad only. Scripts and
// the autopilot set them directly. Key edges, pointer events and the focus-lost flag belong to
// one frame: the engine clears them at its end.
class Input {
 public:
  float GetAxis(std::string_view name) const { return Read(virtualAxes_, name); }
  void SetAxis(std::string_view name, float value) { Write(virtualAxes_, name, value); }
  float GetEngineAxis(std::string_view name) const { return Read(engineAxes_, name); }
  void SetEngineAxis(std::string_view name, float value) { Write(engineAxes_, name, value); }

  bool IsDown(Key key) const { return keys_[Index(key)].down; }
  // Went down during this frame.
  bool WasPressed(Key key) const { return keys_[Index(key)].pressed; }
  void SetKey(Key key, bool down);

  // The window lost the player's attention during this frame.
  bool focusLost() const { return focusLost_; }
  void ReportFocusLost() { focusLost_ = true; }

  // Whether the player's last input came from a touch screen rather than keys, a gamepad or
  // the mouse: the desktop shows on-screen pads only then. It lasts across frames.
  bool usingTouch() const { return usingTouch_; }
  void SetUsingTouch(bool touch) { usingTouch_ = touch; }

  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  void AddPointerEvent(const PointerEvent& event) { pointerEvents_.push_back(event); }

  // Every key's held and went-down state, one bit a key in Key order: a recording keeps them
  // and a replay puts them back.
  std::uint32_t keysDownBits() const;
  std::uint32_t keysPressedBits() const;
  void RestoreKeys(std::uint32_t down, std::uint32_t pressed);
  // Replaces this frame's pointer events and focus flag with recorded ones.
  void RestoreFrameEvents(std::span<const PointerEvent> events, bool focusLost);

  // Forgets this frame's edges and events; the held keys and the axes stay.
  void EndFrame();

 private:
  struct KeyState {
    bool down = false;
    bool pressed = false;
  };
  using AxisMap = std::map<std::string, float, std::less<>>;
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static float Read(const AxisMap& axes, std::string_view name) {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0F : it->second;
  }
  static void Write(AxisMap& axes, std::string_view name, float value) {
    const float clamped = value < -1.0F ? -1.0F : (value > 1.0F ? 1.0F : value);
    auto it = axes.find(name);
    if (it == axes.end()) {
      axes.emplace(std::string(name), clamped);
    } else {
      it->second = clamped;
    }
  }

  AxisMap virtualAxes_;
  AxisMap engineAxes_;
  std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
  std::vector<PointerEvent> pointerEvents_;
  bool focusLost_ = false;
  bool usingTouch_ = false;
};

}  // namespace engine
