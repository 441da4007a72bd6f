#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The look of a surface: colour, optional texture and its scrolling offset.
struct Material {
  Color color{1.0F};
  std::string texture;
  Vec2 tiling{1.0F, 1.0F};
  Vec2 mainTextureOffset{0.0F, 0.0F};
};

// Draws a mesh with its own copy of a material. Meshes are built in code by name (see
// MeshLibrary.h); "water" is the animated ocean to the horizon at the object's height.
// A texture name may be a built-in pattern or "rt:<name>" for a render texture. A colour alpha
// below 1 draws the mesh blended, after the opaque ones. With fadeNear set, each camera sees
// the mesh fade out as it comes closer than fadeNear metres, gone at half of that: a see-through
// body between a camera and what it films never fills the picture.
class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "box";
  Material material;
  float fadeNear = 0.0F;
  // A dark disc on the water under it; off for what is not really there (a ghost).
  bool castsShadow = true;

  // The colour's alpha as drawn by a camera `distance` metres from the mesh's centre.
  float AlphaAt(float distance) const {
    if (fadeNear <= 0.0F) return material.color.w;
    const float t = std::clamp(2.0F * distance / fadeNear - 1.0F, 0.0F, 1.0F);
    return material.color.w * t * t * (3.0F - 2.0F * t);
  }

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("mesh", mesh);
    v.Visit("castsShadow", castsShadow);
    v.Visit("color", material.color);
    v.Visit("texture", material.texture);
    v.Visit("tiling", material.tiling);
    v.Visit("mainTextureOffset", material.mainTextureOffset);
    v.Visit("fadeNear", fadeNear);
  }
};

}  // namespace engine
