/*
 * Keeps one frame's key edges, pointer events and focus flag beside the held keys: SetKey records
 * changes, EndFrame drops the per-frame part, and the bit masks let a recorded frame be put back
 * through the two Restore methods.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::SetKey(Key key, bool down) {
  KeyState& state = keys_[Index(key)];
  // Only an up-to-down change makes an edge, so repeated downs while held add none.
  if (down && !state.down) state.pressed = true;
  state.down = down;
}

void Input::EndFrame() {
  for (KeyState& state : keys_) state.pressed = false;
  pointerEvents_.clear();
  focusLost_ = false;
}

std::uint32_t Input::keysDownBits() const {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) bits |= keys_[i].down ? (1U << i) : 0U;
  return bits;
}

std::uint32_t Input::keysPressedBits() const {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) bits |= keys_[i].pressed ? (1U << i) : 0U;
  return bits;
}

void Input::RestoreKeys(std::uint32_t down, std::uint32_t pressed) {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    keys_[i].down = (down >> i & 1U) != 0;
    keys_[i].pressed = (pressed >> i & 1U) != 0;
  }
}

void Input::RestoreFrameEvents(std::span<const PointerEvent> events, bool focusLost) {
  pointerEvents_.assign(events.begin(), events.end());
  focusLost_ = focusLost;
}

}  // namespace engine
