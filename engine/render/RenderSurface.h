#pragma once

namespace engine {

// Where a renderer's frames go: a window's GL drawable, or an offscreen one.
class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // Drawable size in pixels (may exceed the window size on high-density screens).
  virtual int DrawableWidth() const = 0;
  virtual int DrawableHeight() const = 0;
  // The size the platform reports as the screen, in which overlay labels are placed.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual void SwapBuffers() = 0;
};

}  // namespace engine
