/*
 * Records a key press only on the change from up to down, so repeated down reports add nothing.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::SetKey(Key key, bool down) {
  KeyState& state = keys_[Index(key)];
  if (down && !state.down) state.pressed = true;
  state.down = down;
}

void Input::EndFrame() {
  for (KeyState& state : keys_) state.pressed = false;
  pointerEvents_.clear();
  focusLost_ = false;
}

}  // namespace engine
