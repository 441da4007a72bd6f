#pragma once

namespace engine {

// The player's graphics choice. Low leaves out the speed blur, the lens drops and the cameras
// marked highQualityOnly, draws half the particles and renders the 3D scene at a lower
// resolution, scaled up under the full-resolution UI.
enum class RenderQuality { Low = 0, High = 1 };

// Share of the surface's width and height the 3D scene is rendered at, per quality.
constexpr float SceneScale(RenderQuality quality) {
  return quality == RenderQuality::High ? 1.0F : 0.625F;
}

}  // namespace engine
