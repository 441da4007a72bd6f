// The race props: ramps, barrels, buoys, checkpoint gates, rocks and islands.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace engine::meshes {
namespace {
using Look = MeshBuilder::Look;
const glm::mat4 kIdentity(1.0F);

// The body of a prop takes the material colour; markings keep their own.
Look Body(float shade = 1.0F, float glow = 0.0F) {
  return Look{Color(shade, shade, shade, 1.0F), 0.0F, glow, 1.0F};
}
Look Marking(Color color, float glow = 0.0F) { return Look{color, 0.0F, glow, 0.0F}; }
}  // namespace

MeshData Ramp() {
  // 6 m wide, 14 m long, rising 4 m toward +Z from just under the water line.
  constexpr float kHalfWidth = 3.0F, kHalfLength = 7.0F, kBottom = -0.6F, kTop = 3.4F;
  MeshBuilder b;
  const Look slope{Color(1.0F), 1.0F, 0.0F, 0.0F};
  const Look side = Body(0.95F);
  const Look back = Marking(Color(0.25F, 0.25F, 0.28F, 1.0F));
  const auto p = [](float x, float y, float z) { return Vec3(x, y, z); };
  b.Quad(kIdentity, p(-kHalfWidth, kBottom, -kHalfLength), p(-kHalfWidth, kTop, kHalfLength),
         p(kHalfWidth, kTop, kHalfLength), p(kHalfWidth, kBottom, -kHalfLength), slope, Vec2(0.0F),
         Vec2(3.0F, 1.0F));
  b.Quad(kIdentity, p(kHalfWidth, kBottom, kHalfLength), p(kHalfWidth, kTop, kHalfLength),
         p(-kHalfWidth, kTop, kHalfLength), p(-kHalfWidth, kBottom, kHalfLength), back);
  b.Triangle(kIdentity, p(-kHalfWidth, kBottom, -kHalfLength), p(-kHalfWidth, kBottom, kHalfLength),
             p(-kHalfWidth, kTop, kHalfLength), side);
  b.Triangle(kIdentity, p(kHalfWidth, kBottom, -kHalfLength), p(kHalfWidth, kTop, kHalfLength),
             p(kHalfWidth, kBottom, kHalfLength), side);
  b.Quad(kIdentity, p(-kHalfWidth, kBottom, kHalfLength), p(-kHalfWidth, kBottom, -kHalfLength),
         p(kHalfWidth, kBottom, -kHalfLength), p(kHalfWidth, kBottom, kHalfLength), back);
  // Guard rails along both edges of the slope.
  for (float x : {-kHalfWidth, kHalfWidth}) {
    const glm::mat4 along =
        Pose(Vec3(x, (kBottom + kTop) * 0.5F + 0.15F, 0.0F),
             Vec3(-glm::degrees(std::atan2(kTop - kBottom, 2.0F * kHalfLength)), 0.0F, 0.0F));
    b.Box(along, Vec3(0.0F),
          Vec3(0.25F, 0.3F, 2.0F * glm::length(Vec2(kHalfLength, (kTop - kBottom) * 0.5F))),
          Marking(Color(0.95F, 0.95F, 0.95F, 1.0F), 0.2F));
  }
  return b.Finish("ramp");
}

MeshData Barrel() {
  // 1.1 m across, from just under the water line to 1.1 m up.
  constexpr float kRadius = 0.55F, kBottom = -0.4F, kHeight = 1.5F;
  MeshBuilder b;
  const Look hazard{Color(1.0F), 1.0F, 0.15F, 0.0F};
  const float bandLow = kBottom + kHeight * 0.36F, bandHigh = kBottom + kHeight * 0.68F;
  b.Frustum(kIdentity, Vec3(0.0F, kBottom, 0.0F), bandLow - kBottom, kRadius, kRadius, 14,
            Body(1.0F, 0.1F));
  b.Frustum(kIdentity, Vec3(0.0F, bandLow, 0.0F), bandHigh - bandLow, kRadius + 0.005F,
            kRadius + 0.005F, 14, hazard, true, false, Vec2(7.0F, 1.0F));
  b.Frustum(kIdentity, Vec3(0.0F, bandHigh, 0.0F), kBottom + kHeight - bandHigh, kRadius, kRadius,
            14, Body(1.0F, 0.1F));
  for (float y : {kBottom + 0.15F, bandLow - 0.03F, bandHigh - 0.02F, kBottom + kHeight - 0.15F}) {
    b.Frustum(kIdentity, Vec3(0.0F, y, 0.0F), 0.05F, kRadius + 0.025F, kRadius + 0.025F, 14,
              Body(0.6F), true, false);
  }
  b.Frustum(kIdentity, Vec3(0.2F, kBottom + kHeight, 0.12F), 0.06F, 0.08F, 0.08F, 8,
            Marking(Color(0.3F, 0.3F, 0.3F, 1.0F)));
  return b.Finish("hazard");
}

MeshData Buoy() {
  // A channel buoy 2 m high with a lamp on top, floating with its base just under water.
  MeshBuilder b;
  const Look white = Marking(Color(0.95F, 0.95F, 0.92F, 1.0F), 0.1F);
  b.Frustum(kIdentity, Vec3(0.0F, -0.5F, 0.0F), 0.45F, 0.52F, 0.6F, 16, Body(1.0F, 0.1F));
  b.Frustum(kIdentity, Vec3(0.0F, -0.05F, 0.0F), 0.3F, 0.6F, 0.5F, 16, white);
  b.Frustum(kIdentity, Vec3(0.0F, 0.25F, 0.0F), 0.5F, 0.34F, 0.26F, 12, Body(1.0F, 0.1F));
  b.Frustum(kIdentity, Vec3(0.0F, 0.75F, 0.0F), 0.4F, 0.26F, 0.18F, 12, white);
  b.Frustum(kIdentity, Vec3(0.0F, 1.15F, 0.0F), 0.15F, 0.07F, 0.07F, 8,
            Marking(Color(0.2F, 0.2F, 0.2F, 1.0F)));
  const Color lamp(1.0F, 0.85F, 0.3F, 1.0F);
  b.Sphere(kIdentity, Vec3(0.0F, 1.38F, 0.0F), 0.14F, 4, 6, Marking(lamp, 1.0F));
  b.BeginGlow();
  b.Sphere(kIdentity, Vec3(0.0F, 1.38F, 0.0F), 0.45F, 5, 8,
           Marking(Color(1.0F, 0.7F, 0.2F, 0.35F), 1.0F));
  return b.Finish();
}

MeshData Checkpoint() {
  // A gate 15 m wide and 9 m high over the water line, with beams of light 45 m up and a faint
  // curtain across the opening; body parts and light take the material colour.
  constexpr float kHalfWidth = 7.5F;
  constexpr float kHeight = 9.0F;
  constexpr float kBeamTop = 45.0F;
  constexpr int kBands = 5;
  const float band = (kHeight + 0.5F) / kBands;
  MeshBuilder b;
  const Look white = Marking(Color(1.0F), 0.35F);
  for (float side : {-1.0F, 1.0F}) {
    for (int i = 0; i < kBands; ++i) {
      const float r0 = 0.65F - 0.03F * static_cast<float>(i);
      b.Frustum(kIdentity, Vec3(side * kHalfWidth, -0.5F + static_cast<float>(i) * band, 0.0F),
                band, r0, r0 - 0.03F, 14, i % 2 == 0 ? Body(1.0F, 0.35F) : white, true,
                i == kBands - 1);
    }
    b.Sphere(kIdentity, Vec3(side * kHalfWidth, kHeight + 1.0F, 0.0F), 0.6F, 4, 8,
             Body(1.0F, 1.0F));
  }
  b.Box(kIdentity, Vec3(0.0F, kHeight, 0.0F), Vec3(2.0F * kHalfWidth + 1.4F, 1.3F, 0.9F),
        Body(1.0F, 0.5F));
  // A chequered banner on both faces of the bar.
  const Look banner{Color(1.0F), 1.0F, 0.4F, 0.0F};
  const float w = kHalfWidth + 0.3F, y0 = kHeight - 0.5F, y1 = kHeight + 0.5F;
  b.Quad(kIdentity, Vec3(-w, y0, -0.46F), Vec3(-w, y1, -0.46F), Vec3(w, y1, -0.46F),
         Vec3(w, y0, -0.46F), banner, Vec2(0.0F), Vec2(0.5F, 7.8F));
  b.Quad(kIdentity, Vec3(w, y0, 0.46F), Vec3(w, y1, 0.46F), Vec3(-w, y1, 0.46F),
         Vec3(-w, y0, 0.46F), banner, Vec2(0.0F), Vec2(0.5F, 7.8F));
  b.BeginGlow();
  for (float side : {-1.0F, 1.0F}) {
    const std::size_t first = b.vertexCount();
    b.Frustum(kIdentity, Vec3(side * kHalfWidth, kHeight + 1.0F, 0.0F), kBeamTop - kHeight, 0.8F,
              0.35F, 10, Body(1.0F, 1.0F), true, false);
    b.Shade(first, [&](MeshVertex& v, float) {
      const float up = (v.position.y - kHeight - 1.0F) / (kBeamTop - kHeight - 1.0F);
      v.color.w = 0.32F * (1.0F - up) * (1.0F - up);
    });
  }
  const std::size_t curtain = b.vertexCount();
  b.Quad(kIdentity, Vec3(-kHalfWidth, 0.0F, 0.0F), Vec3(-kHalfWidth, kHeight, 0.0F),
         Vec3(kHalfWidth, kHeight, 0.0F), Vec3(kHalfWidth, 0.0F, 0.0F), Body(1.0F, 1.0F));
  b.Shade(curtain,
          [](MeshVertex& v, float) { v.color.w = 0.03F + 0.12F * v.position.y / kHeight; });
  return b.Finish("checker");
}

MeshData Rock() {
  MeshBuilder b;
  b.Sphere(kIdentity, Vec3(0.0F), 1.0F, 5, 7, Body(), false);
  b.Jitter(0, 0.22F, 3U);
  b.Shade(0, [](MeshVertex& v, float noise) {
    const float g = 0.9F + 0.1F * noise;
    v.color = Color(g, g * 0.97F, g * 0.92F, 1.0F);
  });
  return b.Finish();
}

MeshData Island() {
  constexpr int kRings = 11;
  constexpr int kSegments = 28;
  constexpr float kBeach = 0.42F;
  const auto height = [](float r) {
    if (r >= kBeach) return 0.015F - (r - kBeach) * 0.6F;
    const float t = 1.0F - (r / kBeach) * (r / kBeach);
    return 0.015F + 0.335F * t * std::sqrt(t);
  };
  const auto point = [&](int ring, int seg) {
    const float r = 0.5F * static_cast<float>(ring) / kRings;
    Vec3 p = AroundY(seg, kSegments) * r;
    p.y = height(r);
    return p;
  };
  MeshBuilder b;
  const Look look = Body();
  for (int ring = 0; ring < kRings; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 a = point(ring, s), bb = point(ring, s + 1), c = point(ring + 1, s + 1),
                 d = point(ring + 1, s);
      b.Triangle(kIdentity, a, d, c, look);
      if (ring > 0) b.Triangle(kIdentity, a, c, bb, look);
    }
  }
  b.Jitter(0, 0.012F, 11U);
  b.Shade(0, [](MeshVertex& v, float noise) {
    const float y = v.position.y + noise * 0.02F;
    if (y < 0.035F) {
      v.color = Color(0.88F, 0.8F, 0.58F, 1.0F);
    } else if (y < 0.22F) {
      v.color = Color(0.26F + 0.05F * noise, 0.55F + 0.06F * noise, 0.2F, 1.0F);
    } else {
      v.color = Color(0.45F + 0.05F * noise, 0.47F, 0.4F, 1.0F);
    }
  });
  return b.Finish();
}

}  // namespace engine::meshes
