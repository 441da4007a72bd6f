#pragma once

namespace engine {

class GameObject;
class Input;

// Sees every frame's input before the frame runs: a recorder keeps it, a player replaces it.
class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // At the start of a frame, before the clocks advance.
  virtual void BeforeFrame(Input& input, double& realFrameTime) = 0;
  // A control was pressed from outside the frame loop (a script), which no input shows.
  virtual void ClickedBetweenFrames(const GameObject& control) { (void)control; }
  // True while a recording drives the frames rather than the player.
  virtual bool replaying() const { return false; }
};

}  // namespace engine
