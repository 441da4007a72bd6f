#pragma once

#include <string_view>

namespace engine {

class Scene;

// The immediate-mode overlay drawn over everything (labels in screen pixels).
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void Label(float x, float y, float width, float height, std::string_view text) = 0;
  // The screen's size in the units of Label.
  virtual float Width() const = 0;
  virtual float Height() const = 0;
};

// Draws a frame of the scene; absent in headless runs.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Readies what the scene's first frame draws with; the engine calls it after each scene load.
  virtual void Prepare(Scene& /*scene*/) {}
  virtual void Render(Scene& scene) = 0;
  virtual Overlay& overlay() = 0;
  virtual void Present() = 0;
};

}  // namespace engine
