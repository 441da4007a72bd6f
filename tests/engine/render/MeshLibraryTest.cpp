/*
 * Checks the meshes MeshLibrary::Build makes by name: every listed name must give a well-formed
 * triangle list, and chosen meshes must keep the facing, size, detail and glow expected of them.
 * Build returns an optional, empty for an unknown name, so the tests that call value() would throw
 * if one of their meshes were renamed.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(MeshLibraryTest, EveryNamedMeshIsBuiltWithValidIndices) {
  for (std::string_view name : MeshLibrary::Names()) {
    SCOPED_TRACE(std::string(name));
    const std::optional<MeshData> mesh = MeshLibrary::Build(name);
    ASSERT_TRUE(mesh.has_value());
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // Equality is allowed: a glowStart at the end of the indices means that nothing glows, as for
    // the box.
    EXPECT_LE(mesh->glowStart, mesh->indices.size());
    for (std::uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0F, 1e-3F);
  }
  EXPECT_FALSE(MeshLibrary::Build("teapot").has_value());
}

TEST(MeshLibraryTest, CoarserOceansReachTheSameHorizonInFewerTriangles) {
  const char* levels[] = {"water", "water_medium", "water_coarse"};
  std::size_t previous = 0;
  // The levels run from finest to coarsest, so each must have fewer indices than the one before;
  // previous stays 0 until there is one to compare with.
  for (const char* name : levels) {
    SCOPED_TRACE(name);
    const MeshData mesh = MeshLibrary::Build(name).value();
    EXPECT_NEAR(mesh.boundsMax.x, 2189.0F, 5.0F);
    // The first ring as close for all, so the water right under the camera looks the same.
    float nearest = 1e9F;
    for (const MeshVertex& v : mesh.vertices) {
      const float r = glm::length(v.position);
      // A vertex at the very centre is skipped, as it would make the nearest distance 0 and hide
      // the radius of the first ring.
      if (r > 0.0F) nearest = std::min(nearest, r);
    }
    EXPECT_NEAR(nearest, 0.7F, 1e-3F);
    if (previous != 0) {
      EXPECT_LT(mesh.indices.size(), previous);
    }
    previous = mesh.indices.size();
  }
}

TEST(MeshLibraryTest, ConvexPrimitivesFaceOutward) {
  for (std::string_view name : {"box", "sphere", "cylinder", "cone"}) {
    SCOPED_TRACE(std::string(name));
    const MeshData mesh = MeshLibrary::Build(name).value();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3 a = mesh.vertices[mesh.indices[i]].position;
      const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
      // With counterclockwise winding the cross product points out of the front of the face. These
      // shapes are convex around the origin, so an outward face also points the same way as its
      // centroid, and the dot product below is positive.
      const Vec3 face = glm::cross(b - a, c - a);
      // Triangles with two corners at one point, as at a sphere's poles, have no direction to
      // test.
      if (glm::length(face) < 1e-8F) continue;
      ASSERT_GT(glm::dot(face, (a + b + c) / 3.0F), 0.0F) << "triangle " << i / 3;
    }
  }
}

struct Extent {
  const char* mesh;
  Vec3 min;
  Vec3 max;
};

TEST(MeshLibraryTest, MeshesHaveTheirDocumentedSizes) {
  const Extent extents[] = {
      {"box", Vec3(-0.5F), Vec3(0.5F)},
      {"cylinder", Vec3(-0.5F), Vec3(0.5F)},
      {"plane", Vec3(-0.5F, 0.0F, -0.5F), Vec3(0.5F, 0.0F, 0.5F)},
      {"ramp", Vec3(-3.125F, -0.6F, -7.0F), Vec3(3.125F, 3.7F, 7.0F)},  // rails 0.3 above
      {"barrel", Vec3(-0.58F, -0.4F, -0.58F), Vec3(0.58F, 1.16F, 0.58F)},
  };
  for (const Extent& e : extents) {
    SCOPED_TRACE(e.mesh);
    const MeshData mesh = MeshLibrary::Build(e.mesh).value();
    for (int axis = 0; axis < 3; ++axis) {
      // The slack of 0.06 leaves room for round shapes made of flat sides, but would still catch a
      // ramp without its rails, whose top would be 0.3 too low.
      EXPECT_NEAR(mesh.boundsMin[axis], e.min[axis], 0.06F);
      EXPECT_NEAR(mesh.boundsMax[axis], e.max[axis], 0.06F);
    }
  }
}

TEST(MeshLibraryTest, CheckpointShinesHighAboveItsGate) {
  const MeshData gate = MeshLibrary::Build("checkpoint").value();
  ASSERT_LT(gate.glowStart, gate.indices.size());
  EXPECT_GT(gate.boundsMax.y, 40.0F);
  EXPECT_GT(gate.boundsMax.x - gate.boundsMin.x, 15.0F);
  const MeshData box = MeshLibrary::Build("box").value();
  // The box is the control: with no glowing part, its glowStart equals the index count, which the
  // gate's must not.
  EXPECT_EQ(box.glowStart, box.indices.size());
}

TEST(MeshLibraryTest, TheThreeJetSkisLookDifferent) {
  std::set<std::tuple<float, float, float, std::size_t>> looks;
  for (std::string_view name : {"jetski1", "jetski2", "jetski3"}) {
    SCOPED_TRACE(std::string(name));
    const MeshData ski = MeshLibrary::Build(name).value();
    EXPECT_GT(ski.boundsMax.z - ski.boundsMin.z, 3.0F);  // about 3 m long, bow toward +Z
    EXPECT_GT(ski.boundsMax.y, 1.5F);                    // with a rider on board
    // The software rasteriser draws four of them from three cameras.
    EXPECT_LT(ski.indices.size() / 3, 4000u);
    // Index 4 depends on the order in which the hull's vertices are emitted, so reordering that
    // build changes which colour is read here.
    const Color hull = ski.vertices[4].color;  // the first topside face
    looks.emplace(hull.x, hull.y, hull.z, ski.vertices.size());
  }
  // The set drops duplicates, so three entries mean that every two skis differ in hull colour or
  // in vertex count; either one is enough.
  EXPECT_EQ(looks.size(), 3u);
}

}  // namespace
}  // namespace engine
