/*
 * Turns a mesh name into freshly built geometry. Build looks the name up in a constant table of
 * recipes and calls the function found there, so it shares no mutable state between calls. The
 * unit shapes and the shadow go through a local MeshBuilder that ends in Finish, while the water
 * grid fills a MeshData directly to share its vertices between neighbouring cells.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
struct Recipe {
  std::string_view name;
  MeshData (*build)();
};

// The array size must match the number of rows: a size too large would leave rows with an empty
// name and a null build function.
constexpr std::array<Recipe, 18> kRecipes = {{
    {"box", meshes::Box},
    {"sphere", meshes::Sphere},
    {"cylinder", meshes::Cylinder},
    {"cone", meshes::Cone},
    {"plane", meshes::Plane},
    {"ramp", meshes::Ramp},
    {"rock", meshes::Rock},
    {"island", meshes::Island},
    {"barrel", meshes::Barrel},
    {"buoy", meshes::Buoy},
    {"checkpoint", meshes::Checkpoint},
    {"jetski1", [] { return meshes::JetSki(1); }},
    {"jetski2", [] { return meshes::JetSki(2); }},
    {"jetski3", [] { return meshes::JetSki(3); }},
    {"water", [] { return meshes::Water(56, 72); }},
    {"water_medium", [] { return meshes::Water(28, 36); }},
    {"water_coarse", [] { return meshes::Water(10, 16); }},
    {"shadow", meshes::Shadow},
}};

// Derived from the recipes at compile time, so the list of names cannot drift from the table. Its
// static storage keeps the span returned by Names valid for the whole run.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
  std::array<std::string_view, kRecipes.size()> names{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
  return names;
}();
}  // namespace

std::optional<MeshData> MeshLibrary::Build(std::string_view name) {
  const auto recipe = std::find_if(kRecipes.begin(), kRecipes.end(),
                                   [name](const Recipe& r) { return r.name == name; });
  if (recipe == kRecipes.end()) return std::nullopt;
  MeshData mesh = recipe->build();
  // A recipe that yields no triangles is reported the same way as an unknown name.
  if (mesh.indices.empty()) return std::nullopt;
  return mesh;
}

std::span<const std::string_view> MeshLibrary::Names() { return kNames; }

namespace meshes {

MeshData Box() {
  MeshBuilder b;
  b.Box(glm::mat4(1.0F), Vec3(0.0F), Vec3(1.0F), {});
  return b.Finish();
}

MeshData Sphere() {
  MeshBuilder b;
  b.Sphere(glm::mat4(1.0F), Vec3(0.0F), 0.5F, 16, 24, {});
  return b.Finish();
}

MeshData Cylinder() {
  MeshBuilder b;
  // The frustum grows upward from its base, so starting at -0.5 centres the unit height on the
  // origin. Cone does the same.
  b.Frustum(glm::mat4(1.0F), Vec3(0.0F, -0.5F, 0.0F), 1.0F, 0.5F, 0.5F, 24, {});
  return b.Finish();
}

MeshData Cone() {
  MeshBuilder b;
  b.Frustum(glm::mat4(1.0F), Vec3(0.0F, -0.5F, 0.0F), 1.0F, 0.5F, 0.0F, 24, {});
  return b.Finish();
}

MeshData Plane() {
  MeshBuilder b;
  // This corner order makes the cross product of the first edges point to +Y, so the plane faces
  // up.
  b.Quad(glm::mat4(1.0F), Vec3(-0.5F, 0.0F, -0.5F), Vec3(-0.5F, 0.0F, 0.5F), Vec3(0.5F, 0.0F, 0.5F),
         Vec3(0.5F, 0.0F, -0.5F), {}, Vec2(0.0F), Vec2(1.0F));
  return b.Finish();
}

// A soft round patch of shade, darkest at the centre: drawn over the water under its caster.
MeshData Shadow() {
  constexpr int kSegments = 16;
  // Radii and opacities are paired by index: the shade is full at the centre, 0.85 at radius 0.55
  // and gone at 1.
  constexpr float kRings[] = {0.0F, 0.55F, 0.82F, 1.0F};
  constexpr float kOpacity[] = {1.0F, 0.85F, 0.4F, 0.0F};
  MeshBuilder b;
  // Called before any quad, so glowStart is 0 and the whole patch belongs to the blended part.
  b.BeginGlow();
  const auto look = [&](int ring) {
    return MeshBuilder::Look{Color(0.0F, 0.0F, 0.0F, kOpacity[ring]), 0.0F, 1.0F, 0.0F};
  };
  for (int ring = 0; ring + 1 < 4; ++ring) {
    // Limits the Shade call below to this band; bands already faded keep their alpha.
    const std::size_t first = b.vertexCount();
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 a = AroundY(s, kSegments), c = AroundY(s + 1, kSegments);
      b.Quad(glm::mat4(1.0F), a * kRings[ring], a * kRings[ring + 1], c * kRings[ring + 1],
             c * kRings[ring], look(ring));
    }
    // Each quad fades from its inner to its outer ring.
    b.Shade(first, [&](MeshVertex& v, float) {
      const float r = glm::length(Vec2(v.position.x, v.position.z));
      // The small margin absorbs rounding in the measured radius. In the middle band, vertices at
      // 0.55 get 0.85 and those at 0.82 get 0.4, and interpolation fades between them.
      v.color.w = r <= kRings[ring] + 1e-4F ? kOpacity[ring] : kOpacity[ring + 1];
    });
  }
  return b.Finish();
}

// The ocean: rings around the camera that widen with distance, dense where waves show. Every
// detail level reaches the same horizon, its first ring as close; fewer rings grow faster.
MeshData Water(int rings, int segments) {
  constexpr float kInner = 0.7F;
  constexpr float kReach = 2189.0F;
  // Sums the ring widths, each one growth times the last: three rings with growth 2 reach 0.7 +
  // 1.4 + 2.8 = 4.9.
  const auto reach = [rings](float growth) {
    float r = 0.0F, step = kInner;
    for (int i = 0; i < rings; ++i, step *= growth) r += step;
    return r;
  };
  // The growth that reaches the horizon, by bisection.
  float low = 1.0F, high = 4.0F;
  // The reach rises with growth, so halving the interval closes in on the answer. It must lie
  // between 1 and 4, which takes at least 7 rings: six reach only about 956 even at growth 4.
  for (int i = 0; i < 40; ++i) {
    const float middle = (low + high) * 0.5F;
    (reach(middle) < kReach ? low : high) = middle;
  }
  const float growth = (low + high) * 0.5F;
  MeshData mesh;
  std::vector<float> radii = {0.0F};
  // Repeats the sums of reach, so the last radius lands on the horizon. The list ends up with
  // rings + 1 entries, the centre included.
  for (float r = kInner, step = kInner; std::ssize(radii) <= rings; step *= growth, r += step)
    radii.push_back(r);
  const auto count = static_cast<std::uint32_t>(segments);
  // The centre is stored as a full ring of coinciding vertices. That wastes a few, but keeps the
  // index arithmetic below the same for every band.
  for (const float radius : radii) {
    for (int s = 0; s < segments; ++s) {
      MeshVertex v;
      v.position = AroundY(s, segments) * radius;
      mesh.vertices.push_back(v);
    }
  }
  for (std::uint32_t ring = 0; ring + 1 < radii.size(); ++ring) {
    for (std::uint32_t s = 0; s < count; ++s) {
      // Wraps the last segment onto the first, which closes the ring without a second set of
      // vertices: with 72 segments, 71 is followed by 0.
      const std::uint32_t n = (s + 1) % count;
      const std::uint32_t a = ring * count + s, b = ring * count + n;
      const std::uint32_t c = (ring + 1) * count + n, d = (ring + 1) * count + s;
      mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
    }
  }
  // Finish is not used here, so its work is done by hand. Left at its default of 0, glowStart
  // would mark the whole ocean as glow.
  mesh.glowStart = mesh.indices.size();
  mesh.boundsMin = Vec3(-radii.back(), 0.0F, -radii.back());
  mesh.boundsMax = Vec3(radii.back(), 0.0F, radii.back());
  return mesh;
}

}  // namespace meshes
}  // namespace engine
