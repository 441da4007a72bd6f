// The race props: ramps, barrels, buoys, checkpoint gates, rocks and islands.
#include <algorithm>
#include <cmath>
#include <vector>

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

// Turns a profile of (radius, height) points round Y, one smooth band per step, each band with
// its look; bands meet without seams and keep a crease only where the profile bends sharply.
void Lathe(MeshBuilder& b, const std::vector<Vec2>& profile, const std::vector<Look>& looks,
           int segments, Vec2 uvScale = Vec2(1.0F)) {
  const std::size_t first = b.vertexCount();
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vec2 low = profile[i], high = profile[i + 1];
    b.Frustum(kIdentity, Vec3(0.0F, low.y, 0.0F), high.y - low.y, low.x, high.x, segments, looks[i],
              true, false, uvScale);
  }
  b.SmoothNormals(first, 35.0F);
}

MeshData Barrel() {
  // A steel drum 1.1 m across, from just under the water line to 1.1 m up: bulged staves, two
  // rolling hoops, a hazard band between them and a rimmed lid with a bung.
  constexpr float kBottom = -0.4F, kTop = 1.1F, kRadius = 0.52F;
  constexpr int kSegments = 20;
  MeshBuilder b;
  const Look body = Body(1.0F, 0.1F);
  const Look hazard{Color(1.0F), 1.0F, 0.15F, 0.0F};
  const Look steel = Body(0.62F);
  // A staved drum bulges a little at the waist.
  const auto at = [](float u) {
    return Vec2(kRadius + 0.035F * std::sin(u * 3.14159265F), kBottom + (kTop - kBottom) * u);
  };
  const Vec2 hoop(0.025F, 0.0F);
  // Each point with the look of the band that rises from it.
  const std::vector<std::pair<Vec2, Look>> rising = {
      {Vec2(kRadius - 0.03F, kBottom), steel},  // the bottom chime
      {at(0.03F), body},
      {at(0.29F), steel},  // the lower hoop
      {at(0.315F) + hoop, steel},
      {at(0.345F) + hoop, steel},
      {at(0.37F), hazard},
      {at(0.63F), steel},  // the upper hoop
      {at(0.655F) + hoop, steel},
      {at(0.685F) + hoop, steel},
      {at(0.71F), body},
      {at(0.97F), steel},  // the top chime, folded in to the lid
      {Vec2(kRadius + 0.01F, kTop), steel},
      {Vec2(kRadius - 0.04F, kTop), steel},
  };
  std::vector<Vec2> profile;
  std::vector<Look> looks;
  for (const auto& [point, look] : rising) {
    profile.push_back(point);
    looks.push_back(look);
  }
  Lathe(b, profile, looks, kSegments, Vec2(10.0F, 1.0F));
  // The lid, sunk a little inside the chime, and its bung.
  b.Frustum(kIdentity, Vec3(0.0F, kTop - 0.03F, 0.0F), 0.0F, kRadius - 0.04F, 0.0F, kSegments,
            Body(0.85F), true, false);
  b.Frustum(kIdentity, Vec3(0.2F, kTop - 0.03F, 0.12F), 0.05F, 0.07F, 0.06F, 8,
            Marking(Color(0.3F, 0.3F, 0.3F, 1.0F)));
  MeshData mesh = b.Finish("hazard");
  mesh.shadow = Vec2(1.3F);
  return mesh;
}

MeshData Buoy() {
  // A channel buoy 2 m high: a ball floating half under, a white collar, a cone marker and a
  // lamp on top with its halo.
  MeshBuilder b;
  const Look white = Marking(Color(0.95F, 0.95F, 0.92F, 1.0F), 0.1F);
  b.Sphere(kIdentity, Vec3(0.0F, 0.0F, 0.0F), 0.55F, 10, 18, Body(1.0F, 0.1F));
  Lathe(b,
        {Vec2(0.5F, 0.22F), Vec2(0.52F, 0.3F), Vec2(0.46F, 0.4F), Vec2(0.34F, 0.45F),
         Vec2(0.2F, 1.05F), Vec2(0.07F, 1.16F)},
        {white, white, white, Body(1.0F, 0.1F), Marking(Color(0.2F, 0.2F, 0.2F, 1.0F))}, 16);
  b.Frustum(kIdentity, Vec3(0.0F, 0.62F, 0.0F), 0.14F, 0.285F, 0.265F, 16, white, true, false);
  const Color lamp(1.0F, 0.85F, 0.3F, 1.0F);
  b.Sphere(kIdentity, Vec3(0.0F, 1.28F, 0.0F), 0.13F, 5, 8, Marking(lamp, 1.0F));
  b.BeginGlow();
  b.Sphere(kIdentity, Vec3(0.0F, 1.28F, 0.0F), 0.45F, 5, 8,
           Marking(Color(1.0F, 0.7F, 0.2F, 0.35F), 1.0F));
  MeshData mesh = b.Finish();
  mesh.shadow = Vec2(1.3F);
  return mesh;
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
  MeshData mesh = b.Finish();
  mesh.shadow = Vec2(1.9F);
  return mesh;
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
