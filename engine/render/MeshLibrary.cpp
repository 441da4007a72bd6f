#include "engine/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace engine {
namespace {
constexpr std::array<std::string_view, 15> kNames = {
    "box",    "sphere", "cylinder",   "cone",    "plane",   "ramp",    "rock", "island",
    "barrel", "buoy",   "checkpoint", "jetski1", "jetski2", "jetski3", "water"};

MeshData Build(std::string_view name) {
  using namespace meshes;
  if (name == "box") return Box();
  if (name == "sphere") return Sphere();
  if (name == "cylinder") return Cylinder();
  if (name == "cone") return Cone();
  if (name == "plane") return Plane();
  if (name == "ramp") return Ramp();
  if (name == "rock") return Rock();
  if (name == "island") return Island();
  if (name == "barrel") return Barrel();
  if (name == "buoy") return Buoy();
  if (name == "checkpoint") return Checkpoint();
  if (name == "water") return Water();
  if (name == "jetski1") return JetSki(1);
  if (name == "jetski2") return JetSki(2);
  if (name == "jetski3") return JetSki(3);
  return {};
}
}  // namespace

const MeshData* MeshLibrary::Find(std::string_view name) {
  static const std::map<std::string, MeshData, std::less<>> library = [] {
    std::map<std::string, MeshData, std::less<>> built;
    for (std::string_view n : kNames) {
      MeshData mesh = Build(n);
      if (!mesh.indices.empty()) built.emplace(std::string(n), std::move(mesh));
    }
    return built;
  }();
  const auto it = library.find(name);
  return it == library.end() ? nullptr : &it->second;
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
  b.Quad(glm::mat4(1.0F), Vec3(-0.5F, 0.0F, -0.5F), Vec3(-0.5F, 0.0F, 0.5F), Vec3(0.5F, 0.0F, 0.5F),
         Vec3(0.5F, 0.0F, -0.5F), {}, Vec2(0.0F), Vec2(1.0F));
  return b.Finish();
}

// The ocean: rings around the camera that widen with distance, dense where waves show.
MeshData Water() {
  constexpr int kRings = 56;
  constexpr int kSegments = 72;
  constexpr float kInner = 0.7F;
  constexpr float kGrowth = 1.11F;
  MeshData mesh;
  std::vector<float> radii = {0.0F};
  for (float r = kInner, step = kInner; radii.size() <= kRings; step *= kGrowth, r += step)
    radii.push_back(r);
  for (std::size_t ring = 0; ring < radii.size(); ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2.0F * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      MeshVertex v;
      v.position = Vec3(std::sin(a) * radii[ring], 0.0F, std::cos(a) * radii[ring]);
      mesh.vertices.push_back(v);
    }
  }
  for (std::uint32_t ring = 0; ring + 1 < radii.size(); ++ring) {
    for (std::uint32_t s = 0; s < kSegments; ++s) {
      const std::uint32_t n = (s + 1) % kSegments;
      const std::uint32_t a = ring * kSegments + s, b = ring * kSegments + n;
      const std::uint32_t c = (ring + 1) * kSegments + n, d = (ring + 1) * kSegments + s;
      mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
    }
  }
  mesh.glowStart = mesh.indices.size();
  mesh.boundsMin = Vec3(-radii.back(), 0.0F, -radii.back());
  mesh.boundsMax = Vec3(radii.back(), 0.0F, radii.back());
  return mesh;
}

}  // namespace meshes
}  // namespace engine
