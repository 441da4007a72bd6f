#pragma once

#include <string>

namespace engine {

class Input;

// What the game needs from the machine it runs on: events and input, the real clock, the
// screen, and opening addresses. Headless and desktop implementations sit behind it.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool headless() const = 0;
  // Reads pending events into the input; false when the player asked to quit.
  virtual bool PollEvents(Input& input) = 0;
  // Real seconds since the previous call.
  virtual double FrameTime() = 0;
  virtual void OpenURL(const std::string& address) = 0;
  virtual void SetResolution(int width, int height, bool fullscreen) = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  // After a frame: waits as long as the target frame rate asks. Frame-time measurements end
  // before it, so the wait never counts as work.
  virtual void PaceFrame() {}
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

}  // namespace engine
