#pragma once

#include <memory>

namespace engine::gl {

// An OpenGL context of the renderer's version that draws into a small surface of the window's
// format and shows nothing, for work on a thread of its own. Made from a display library opened
// at run time: the game runs without it.
class OffscreenContext {
 public:
  // The library's off-screen display with its driver started, or nothing where there is none
  // (no library, no display without a window system, a driver that will not start).
  static std::unique_ptr<OffscreenContext> StartDriver(const char* library);
  // Lets go of the context and the display, which writes out what the driver keeps on disk.
  virtual ~OffscreenContext() = default;
  // The context, current on the calling thread; false when the driver cannot make one.
  virtual bool MakeCurrent() = 0;
};

}  // namespace engine::gl
