#pragma once

#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0.0F};
  Vec3 normal{0.0F, 1.0F, 0.0F};
  Vec2 uv{0.0F};
  Color color{1.0F};
  float textured = 1.0F;  // 0: the vertex colour alone; 1: times the material texture
  float glow = 0.0F;      // 0: lit; 1: shines at full colour, through fog
  float tinted = 1.0F;    // 0: a marking that keeps its colour; 1: times the material colour
};

// A triangle mesh built in code. Indices before glowStart are lit surfaces; those from
// glowStart on are translucent light (beams, halos), blended over the picture two-sided.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::size_t glowStart = 0;
  std::string texture;  // used when the material names none
  Vec3 boundsMin{0.0F};
  Vec3 boundsMax{0.0F};
  // Half extents (across, along) of the soft shadow it lays on the water; zero: none.
  Vec2 shadow{0.0F};
};

// The same triangles, with vertices equal in every attribute stored once, in the order they
// first appear: the GPU then shades each shared corner once rather than once per face. The uv of
// a triangle that takes no texture does not count (it is stored as zero).
MeshData SharedVertices(const MeshData& mesh);

// A coarse stand-in for a mesh seen only a few pixels across: corners that fall in one cell of
// a grid `cell` wide and share a colour become one, and triangles that collapse are dropped.
// Bounds, shadow and texture stay those of the mesh.
MeshData Simplified(const MeshData& mesh, float cell);

// Appends flat-shaded (unless said smooth) parts to a mesh, each placed by a pose matrix.
class MeshBuilder {
 public:
  struct Look {
    Color color{1.0F};
    float textured = 1.0F;
    float glow = 0.0F;
    float tinted = 1.0F;
  };

  // Starts the translucent glow part; everything added afterwards belongs to it.
  void BeginGlow();

  void Triangle(const glm::mat4& pose, Vec3 a, Vec3 b, Vec3 c, const Look& look);
  // Corners counter-clockwise seen from the front (left-handed: clockwise on screen is front).
  void Quad(const glm::mat4& pose, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Look& look,
            Vec2 uvMin = Vec2(0.0F), Vec2 uvMax = Vec2(1.0F));
  void Box(const glm::mat4& pose, Vec3 centre, Vec3 size, const Look& look);
  // A frustum along Y from bottom (radius r0) to top (radius r1); r1 = 0 makes a cone.
  void Frustum(const glm::mat4& pose, Vec3 base, float height, float r0, float r1, int segments,
               const Look& look, bool smooth = true, bool caps = true, Vec2 uvScale = Vec2(1.0F));
  void Sphere(const glm::mat4& pose, Vec3 centre, float radius, int rings, int segments,
              const Look& look, bool smooth = true);
  // A hull lofted through cross-sections: each section is a closed outline in X/Y at a Z.
  struct Section {
    float z;
    std::vector<Vec2> outline;
  };
  void Loft(const glm::mat4& pose, const std::vector<Section>& sections,
            const std::vector<Look>& edgeLooks, bool capEnds);
  // A rounded limb: a smooth tapered tube from one point to another with a ball at each end.
  void Tube(const glm::mat4& pose, Vec3 from, Vec3 to, float r0, float r1, int segments,
            const Look& look);
  // Averages the normals of faces that meet at a corner from firstVertex on, where they bend by
  // less than the crease angle; sharper edges stay sharp. Colours stay per face.
  void SmoothNormals(std::size_t firstVertex, float creaseDegrees);
  // Recolours the vertices from firstVertex on; noise is a steady -1..1 value per position.
  void Shade(std::size_t firstVertex, const std::function<void(MeshVertex&, float noise)>& shade);
  // Moves every vertex from firstVertex on by a deterministic noise of the given amplitude.
  void Jitter(std::size_t firstVertex, float amplitude, std::uint32_t seed);

  std::size_t vertexCount() const { return mesh_.vertices.size(); }
  MeshData Finish(std::string texture = {});

 private:
  void Vertex(const glm::mat4& pose, Vec3 p, Vec3 n, Vec2 uv, const Look& look);
  void RecomputeFlatNormals(std::size_t firstIndex);

  MeshData mesh_;
  bool glowStarted_ = false;
};

glm::mat4 Pose(Vec3 position, Vec3 eulerDegrees = Vec3(0.0F), Vec3 scale = Vec3(1.0F));

// The unit direction step / steps of a turn round Y, from +Z toward +X (clockwise from above).
Vec3 AroundY(int step, int steps);

}  // namespace engine
