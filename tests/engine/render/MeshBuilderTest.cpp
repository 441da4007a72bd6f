#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/MeshData.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3F;

TEST(MeshBuilderTest, SmoothingRoundsGentleBendsAndKeepsCreases) {
  MeshBuilder b;
  // A sixteen-sided tube: neighbouring faces bend by 22.5 degrees.
  std::vector<MeshBuilder::Section> sections;
  for (float z : {-1.0F, 0.0F, 1.0F}) {
    MeshBuilder::Section section{z, {}};
    for (int k = 0; k < 16; ++k) {
      // The minus sign runs the outline clockwise as seen from +Z: k = 4 gives (0, -1).
      const float a = -6.2831853F * static_cast<float>(k) / 16.0F;
      section.outline.emplace_back(std::cos(a), std::sin(a));
    }
    sections.push_back(std::move(section));
  }
  b.Loft(glm::mat4(1.0F), sections, {MeshBuilder::Look{}}, false);
  // Marks where the box's vertices begin, so the two shapes in one mesh can be held to different
  // rules below. This relies on Finish() keeping the vertices in the order they were added.
  const std::size_t boxStart = b.vertexCount();
  b.Box(glm::mat4(1.0F), Vec3(5.0F, 0.0F, 0.0F), Vec3(1.0F), {});
  // The 50 degree limit lies between the tube's 22.5 degree bends and the box's 90 degree edges,
  // so a single call must round the one and spare the other.
  b.SmoothNormals(0, 50.0F);
  const MeshData mesh = b.Finish();
  for (std::size_t i = 0; i < boxStart; ++i) {
    const MeshVertex& v = mesh.vertices[i];
    const Vec3 radial = glm::normalize(Vec3(v.position.x, v.position.y, 0.0F));
    ASSERT_NEAR(glm::dot(v.normal, radial), 1.0F, kTol) << "tube vertex " << i;
  }
  for (std::size_t i = boxStart; i < mesh.vertices.size(); ++i) {
    const Vec3 n = mesh.vertices[i].normal;
    // A face normal of this box has one component of 1 or -1. Averaged over the three faces at a
    // corner, the largest would be only about 0.58.
    const float largest = std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)});
    ASSERT_NEAR(largest, 1.0F, kTol) << "box vertex " << i << " lost its face normal";
  }
}

TEST(MeshBuilderTest, TubeSpansItsEndsWithRoundedCaps) {
  MeshBuilder b;
  const Vec3 from(0.0F, 0.0F, 0.0F), to(1.0F, 2.0F, 2.0F);
  b.Tube(glm::mat4(1.0F), from, to, 0.2F, 0.1F, 8, {});
  const MeshData mesh = b.Finish();
  for (int axis = 0; axis < 3; ++axis) {
    // The lower bounds come from the 0.2 ball at the start and the upper ones from the 0.1 ball at
    // the end: on x, -0.2 and 1.1.
    EXPECT_NEAR(mesh.boundsMin[axis], from[axis] - 0.2F, 0.05F) << axis;  // coarse balls
    EXPECT_NEAR(mesh.boundsMax[axis], to[axis] + 0.1F, 0.05F) << axis;
  }
  // Every surface point lies outside the core line by no more than the larger radius.
  const Vec3 axisDir = glm::normalize(to - from);
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 rel = v.position - from;
    // Clamping to the segment measures points beyond either end from that end point, so the limit
    // holds for the rounded caps as well as the sides.
    const float along = std::clamp(glm::dot(rel, axisDir), 0.0F, glm::length(to - from));
    ASSERT_LE(glm::length(rel - axisDir * along), 0.2F + kTol);
  }
  // A point where from equals to builds nothing rather than NaNs.
  MeshBuilder empty;
  empty.Tube(glm::mat4(1.0F), from, from, 0.2F, 0.2F, 8, {});
  EXPECT_EQ(empty.vertexCount(), 0u);
}

// Every triangle of the shared mesh has the very corners of the original, in the same order;
// only an untextured triangle's uv may differ, as it does not show.
void ExpectSameTriangles(const MeshData& original, const MeshData& shared) {
  ASSERT_EQ(shared.indices.size(), original.indices.size());
  for (std::size_t i = 0; i < original.indices.size(); ++i) {
    const MeshVertex& a = original.vertices[original.indices[i]];
    const MeshVertex& b = shared.vertices[shared.indices[i]];
    ASSERT_EQ(a.position, b.position) << i;
    ASSERT_EQ(a.normal, b.normal) << i;
    ASSERT_EQ(a.color, b.color) << i;
    ASSERT_EQ(a.textured, b.textured) << i;
    bool textured = false;
    for (std::size_t k = i - i % 3; k < i - i % 3 + 3; ++k)
      textured = textured || original.vertices[original.indices[k]].textured != 0.0F;
    if (textured) {
      ASSERT_EQ(a.uv, b.uv) << i;
    }
  }
}

// Two triangles over the unit square, each with corners of its own, the shared edge's ends at
// other uv in each; `textured` gives the second triangle's first corner.
MeshData Quad(float textured) {
  MeshData quad;
  const Vec3 corners[] = {Vec3(0.0F), Vec3(1.0F, 0.0F, 0.0F), Vec3(1.0F, 1.0F, 0.0F),
                          Vec3(0.0F), Vec3(1.0F, 1.0F, 0.0F), Vec3(0.0F, 1.0F, 0.0F)};
  for (int i = 0; i < 6; ++i) {
    MeshVertex v;
    v.position = corners[i];
    v.normal = Vec3(0.0F, 0.0F, 1.0F);
    v.uv = Vec2(static_cast<float>(i), 0.5F);
    v.textured = i == 3 ? textured : 0.0F;
    quad.vertices.push_back(v);
    quad.indices.push_back(static_cast<std::uint32_t>(i));
  }
  quad.glowStart = quad.indices.size();
  return quad;
}

TEST(MeshBuilderTest, SharedVerticesMergeOnlyCornersThatShadeAlike) {
  // A smooth sphere shares its corners; a flat box's faces meet at corners with other normals;
  // boxes differing only in colour keep their own corners; uv sets corners apart only where a
  // texture shows.
  MeshBuilder sphere;
  sphere.Sphere(glm::mat4(1.0F), Vec3(0.0F), 1.0F, 6, 8, {});
  MeshBuilder box;
  box.Box(glm::mat4(1.0F), Vec3(0.0F), Vec3(1.0F), {});
  MeshBuilder tinted;
  tinted.Box(glm::mat4(1.0F), Vec3(0.0F), Vec3(1.0F), {Color(1.0F, 0.0F, 0.0F, 1.0F)});
  tinted.Box(glm::mat4(1.0F), Vec3(0.0F), Vec3(1.0F), {Color(0.0F, 0.0F, 1.0F, 1.0F)});
  MeshBuilder twice;
  for (int i = 0; i < 2; ++i) twice.Box(glm::mat4(1.0F), Vec3(0.0F), Vec3(1.0F), {});
  const struct {
    const char* name;
    MeshData mesh;
    bool fewer;
  } cases[] = {{"sphere", sphere.Finish(), true},
               {"box", box.Finish(), false},
               {"two colours", tinted.Finish(), false},
               {"the same box twice", twice.Finish(), true},
               {"an untextured square whose corners differ in uv", Quad(0.0F), true},
               {"a square with a textured triangle", Quad(1.0F), false},
               {"a square with a corner half textured", Quad(0.5F), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData shared = SharedVertices(c.mesh);
    ExpectSameTriangles(c.mesh, shared);
    EXPECT_EQ(shared.vertices.size() < c.mesh.vertices.size(), c.fewer);
    EXPECT_EQ(shared.glowStart, c.mesh.glowStart);
  }
}

TEST(MeshBuilderTest, ASimplifiedMeshDropsCollapsedTrianglesAndKeepsItsColoursAndGlow) {
  MeshBuilder b;
  b.Sphere(glm::mat4(1.0F), Vec3(0.0F), 1.0F, 12, 24, {Color(1.0F, 0.0F, 0.0F, 1.0F)});
  b.Sphere(glm::mat4(1.0F), Vec3(0.0F, 1.5F, 0.0F), 0.5F, 12, 24, {Color(0.0F, 0.0F, 1.0F, 1.0F)});
  b.BeginGlow();
  b.Box(glm::mat4(1.0F), Vec3(0.0F, 3.0F, 0.0F), Vec3(0.5F), {Color(1.0F, 1.0F, 0.0F, 0.5F)});
  MeshData mesh = b.Finish();
  mesh.shadow = Vec2(1.0F, 2.0F);
  // The sphere's poles hold triangles with two corners at one point; any simplification drops
  // those, and a fine grid nothing else.
  std::size_t areaTriangles = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const Vec3 e1 = mesh.vertices[mesh.indices[i + 1]].position - a;
    const Vec3 e2 = mesh.vertices[mesh.indices[i + 2]].position - a;
    // The cross product's length is twice the triangle's area, so a triangle with two corners at
    // one point gives zero and is not counted.
    areaTriangles += glm::length(glm::cross(e1, e2)) > 1e-6F ? 1 : 0;
  }
  const struct {
    float cell;
    // A cell of 0.0001 must not drop any triangle that has area, while 0.25, half the smaller
    // sphere's radius, must collapse some.
    bool fewer;
  } cases[] = {{1e-4F, false}, {0.25F, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const MeshData coarse = Simplified(mesh, c.cell);
    EXPECT_EQ(coarse.indices.size() / 3 < areaTriangles, c.fewer);
    EXPECT_EQ(coarse.indices.size() - coarse.glowStart, mesh.indices.size() - mesh.glowStart)
        << "the glowing box is far larger than a cell";
    std::set<std::tuple<float, float, float>> colours;
    for (std::uint32_t index : coarse.indices) {
      ASSERT_LT(index, coarse.vertices.size());
      const Color& colour = coarse.vertices[index].color;
      colours.emplace(colour.x, colour.y, colour.z);
    }
    // The red and blue spheres touch at (0, 1, 0), so corners of both colours meet within one cell
    // there. Blending them would add a fourth colour to red, blue and yellow.
    EXPECT_EQ(colours.size(), 3u);
    // The bounds must carry over exactly, even if merged corners no longer reach them.
    EXPECT_EQ(coarse.boundsMin, mesh.boundsMin);
    EXPECT_EQ(coarse.boundsMax, mesh.boundsMax);
    EXPECT_EQ(coarse.shadow, mesh.shadow);
  }
}

}  // namespace
}  // namespace engine
