#pragma once

#include <glm/mat4x4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the scene along the object's +Z. The screen shows the showing camera of highest
// depth; a camera with a target texture draws into that render texture instead (see
// RenderTexture.h). A camera on or under a FreeLookCameraRig shows only while that rig is
// enabled, so the cinematic camera takes over exactly while the game switches its rig on.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0F;  // vertical, degrees
  float nearClip = 0.3F;
  float farClip = 2500.0F;
  bool clearSky = true;  // false: clear to clearColor instead of the sky
  Color clearColor{0.45F, 0.62F, 0.8F, 1.0F};
  float depth = 0.0F;
  std::string targetTexture;  // empty: the screen
  bool orthographic = false;
  float orthographicSize = 60.0F;  // half the view height in metres
  bool drawParticles = true;
  // Metres: meshes whose bounds come this close to the lens are left out, so scenery passing
  // right in front of a camera that films something farther off cannot blind it.
  float nearCull = 0.0F;
  bool highQualityOnly = false;  // an extra picture, left out at low quality

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("fieldOfView", fieldOfView);
    v.Visit("nearClip", nearClip);
    v.Visit("farClip", farClip);
    v.Visit("clearSky", clearSky);
    v.Visit("clearColor", clearColor);
    v.Visit("depth", depth);
    v.Visit("targetTexture", targetTexture);
    v.Visit("orthographic", orthographic);
    v.Visit("orthographicSize", orthographicSize);
    v.Visit("drawParticles", drawParticles);
    v.Visit("nearCull", nearCull);
    v.Visit("highQualityOnly", highQualityOnly);
  }

  // Live, and not held back by a switched-off free-look rig.
  bool showing() const;
  // World to view space: the camera at the origin looking along +Z, +Y up (left-handed).
  glm::mat4 ViewMatrix() const;
  // View to clip space for the given width / height.
  glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
