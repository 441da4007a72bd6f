/*
 * Builds triangle meshes in code and reduces finished ones. The part methods append posed vertices
 * and index triples to one growing mesh: Triangle, Quad and Sphere write the indices, while Box,
 * Frustum, Loft and Tube are put together from them. The passes that take firstVertex then rework
 * everything from that vertex to the end, so a caller notes vertexCount() before adding a part.
 * Jitter replaces normals with flat ones, so SmoothNormals has to come after it, and lit parts
 * have to be added before BeginGlow. Finish sets the bounds and moves the mesh out; SharedVertices
 * and Simplified take a mesh and return a smaller copy.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <span>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {
constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;

// Scrambles the bits, then maps the low 24 of them to -1..1, both ends included. A float holds
// every 24-bit integer exactly, so the cast loses nothing. An input of 0 stays 0 through the
// mixing and gives -1.
float Hash(std::uint32_t x) {
  x ^= x >> 16U;
  x *= 0x7feb352dU;
  x ^= x >> 15U;
  x *= 0x846ca68bU;
  x ^= x >> 16U;
  return static_cast<float>(x & 0xFFFFFFU) / 16777215.0F * 2.0F - 1.0F;
}

// Coordinates are rounded to thousandths, so 1.2344 becomes 1234 and 1.2346 becomes 1235; points
// share a key for sure only when all three round alike. Different points can still collide, so a
// caller that needs true equality has to compare positions too.
std::uint32_t PositionKey(Vec3 p, std::uint32_t seed) {
  // Equal positions jitter alike, so shared corners of flat faces stay joined.
  const auto q = [](float v) {
    // Going through a signed integer lets negative coordinates wrap in a defined way: -0.5 gives
    // -500, then 4294966796.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0F)));
  };
  return (q(p.x) * 73856093U) ^ (q(p.y) * 19349663U) ^ (q(p.z) * 83492791U) ^ seed;
}
}  // namespace

// The matrices apply from right to left: scale, then turn, then move. With scale 2, no turn and
// position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Pose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  return glm::translate(glm::mat4(1.0F), position) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
         glm::scale(glm::mat4(1.0F), scale);
}

// Step 2 of 8 is a quarter turn and gives +X. steps must not be zero. A full turn comes back to +Z
// only to within float rounding.
Vec3 AroundY(int step, int steps) {
  const float a = kTwoPi * static_cast<float>(step) / static_cast<float>(steps);
  return Vec3(std::sin(a), 0.0F, std::cos(a));
}

// Only the first call sets the split; a later one must not move it, or glow already added would
// count as lit.
void MeshBuilder::BeginGlow() {
  if (glowStarted_) return;
  glowStarted_ = true;
  mesh_.glowStart = mesh_.indices.size();
}

void MeshBuilder::Vertex(const glm::mat4& pose, Vec3 p, Vec3 n, Vec2 uv, const Look& look) {
  MeshVertex v;
  v.position = Vec3(pose * glm::vec4(p, 1.0F));
  // The inverse transpose keeps normals perpendicular under uneven scale: with Y scaled by 2, the
  // normal (1, 1, 0) turns to (1, 0.5, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(pose));
  const Vec3 turned = normalMatrix * n;
  // A face without area passes a zero normal, which normalize would turn into NaN, so it points up
  // instead.
  v.normal = glm::length(turned) > 0.0F ? glm::normalize(turned) : Vec3(0.0F, 1.0F, 0.0F);
  v.uv = uv;
  v.color = look.color;
  v.textured = look.textured;
  v.glow = look.glow;
  v.tinted = look.tinted;
  mesh_.vertices.push_back(v);
}

void MeshBuilder::Triangle(const glm::mat4& pose, Vec3 a, Vec3 b, Vec3 c, const Look& look) {
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  // Taken before the pose; Vertex turns it and brings it to unit length. The three corners are new
  // vertices of their own, which keeps the facet flat.
  const Vec3 n = glm::cross(b - a, c - a);
  Vertex(pose, a, n, Vec2(0.0F, 0.0F), look);
  Vertex(pose, b, n, Vec2(1.0F, 0.0F), look);
  Vertex(pose, c, n, Vec2(0.5F, 1.0F), look);
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(const glm::mat4& pose, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Look& look,
                       Vec2 uvMin, Vec2 uvMax) {
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  Vec3 n = glm::cross(b - a, c - a);
  // When two of the first three corners coincide, the first triangle has no area and the second
  // one supplies the normal. The side of a cone needs this, as its two top corners are the same
  // point.
  if (glm::length(n) < 1e-8F) n = glm::cross(c - a, d - a);
  Vertex(pose, a, n, Vec2(uvMin.x, uvMin.y), look);
  Vertex(pose, b, n, Vec2(uvMax.x, uvMin.y), look);
  Vertex(pose, c, n, Vec2(uvMax.x, uvMax.y), look);
  Vertex(pose, d, n, Vec2(uvMin.x, uvMax.y), look);
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Box(const glm::mat4& pose, Vec3 c, Vec3 size, const Look& look) {
  const Vec3 h = size * 0.5F;
  // Takes a sign per axis and returns that corner of the box, so size is the full extent and c the
  // middle.
  const auto p = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
  // Left-handed, y up: the cross product of the first two edges points out of each face.
  Quad(pose, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), look);  // back (-z)
  Quad(pose, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), look);      // front (+z)
  Quad(pose, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), look);  // left (-x)
  Quad(pose, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), look);      // right (+x)
  Quad(pose, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), look);      // top
  Quad(pose, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), look);  // bottom
}

void MeshBuilder::Frustum(const glm::mat4& pose, Vec3 base, float height, float r0, float r1,
                          int segments, const Look& look, bool smooth, bool caps, Vec2 uvScale) {
  // How far the side normal tips upward: r0 = 2, r1 = 1 and height 2 give 0.5. The lower limit on
  // height avoids a division by zero.
  const float slope = (r0 - r1) / std::max(height, 1e-6F);
  for (int i = 0; i < segments; ++i) {
    const Vec3 d0 = AroundY(i, segments);
    const Vec3 d1 = AroundY(i + 1, segments);
    const Vec3 up(0.0F, height, 0.0F);
    const Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0;
    const Vec3 t0 = base + up + d0 * r1, t1 = base + up + d1 * r1;
    const float u0 = static_cast<float>(i) / static_cast<float>(segments) * uvScale.x;
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments) * uvScale.x;
    // Remembers where Quad is about to put its four vertices, so that their normals can be
    // replaced below.
    const auto start = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Going round +x from +z is clockwise seen from above; b1 then b0 keeps the face outward.
    Quad(pose, b1, t1, t0, b0, look, Vec2(u1, 0.0F), Vec2(u0, uvScale.y));
    if (smooth) {
      const Vec3 n0 = glm::normalize(d0 + Vec3(0.0F, slope, 0.0F));
      const Vec3 n1 = glm::normalize(d1 + Vec3(0.0F, slope, 0.0F));
      const glm::mat3 nm = glm::inverseTranspose(glm::mat3(pose));
      // The order must match the corners handed to Quad: b1, t1, t0, b0.
      const std::array<Vec3, 4> normals = {n1, n1, n0, n0};
      for (std::size_t k = 0; k < 4; ++k)
        mesh_.vertices[start + k].normal = glm::normalize(nm * normals[k]);
    }
    if (!caps) continue;
    Triangle(pose, base, b1, b0, look);
    // The caps are fans around the axis, one triangle per segment. At the tip of a cone they would
    // have no area, so none are added.
    if (r1 > 0.0F) Triangle(pose, base + up, t0, t1, look);
  }
}

void MeshBuilder::Sphere(const glm::mat4& pose, Vec3 centre, float radius, int rings, int segments,
                         const Look& look, bool smooth) {
  // Ring 0 is the top pole and ring `rings` the bottom one; with 2 rings, ring 1 is the equator.
  const auto unit = [&](int ring, int seg) {
    const float theta =
        std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = kTwoPi * static_cast<float>(seg) / static_cast<float>(segments);
    return Vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
  };
  const auto uv = [&](int ring, int seg) {
    return Vec2(static_cast<float>(seg) / static_cast<float>(segments),
                1.0F - static_cast<float>(ring) / static_cast<float>(rings));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::array<std::pair<int, int>, 4> corners = {
          {{r, s}, {r + 1, s}, {r + 1, s + 1}, {r, s + 1}}};
      const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
      // The sum of both triangles' cross products. At each pole one of the two collapses and adds
      // next to nothing, so the other still gives a usable normal; Vertex normalises it.
      const Vec3 flat = glm::cross(unit(r + 1, s) - unit(r, s), unit(r + 1, s + 1) - unit(r, s)) +
                        glm::cross(unit(r + 1, s + 1) - unit(r, s), unit(r, s + 1) - unit(r, s));
      for (const auto& [ring, seg] : corners) {
        const Vec3 n = unit(ring, seg);
        Vertex(pose, centre + n * radius, smooth ? n : flat, uv(ring, seg), look);
      }
      mesh_.indices.insert(mesh_.indices.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}

// Neighbouring sections need outlines with equally many points, and edgeLooks must not be empty.
// For faces to point outward, sections run toward +Z and outlines go clockwise with X to the right
// and Y up.
void MeshBuilder::Loft(const glm::mat4& pose, const std::vector<Section>& sections,
                       const std::vector<Look>& edgeLooks, bool capEnds) {
  for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
    const Section& back = sections[s];
    const Section& front = sections[s + 1];
    const std::size_t n = back.outline.size();
    for (std::size_t e = 0; e < n; ++e) {
      const std::size_t f = (e + 1) % n;
      const Vec3 a(back.outline[e], back.z), b(back.outline[f], back.z);
      const Vec3 c(front.outline[f], front.z), d(front.outline[e], front.z);
      // Looks repeat round the outline: with three of them, edge 4 takes look 1.
      Quad(pose, a, d, c, b, edgeLooks[e % edgeLooks.size()]);
    }
  }
  if (!capEnds) return;
  // Closes an end with a fan from the average of the outline's points, so every edge should be
  // visible from there. The order of a and b is swapped between the ends because they face
  // opposite ways. Needs at least one section.
  const auto cap = [&](const Section& section, bool facingBack) {
    const std::size_t n = section.outline.size();
    Vec2 centre(0.0F);
    for (const Vec2& p : section.outline) centre += p;
    centre /= static_cast<float>(n);
    for (std::size_t e = 0; e < n; ++e) {
      const Vec3 a(section.outline[e], section.z), b(section.outline[(e + 1) % n], section.z);
      const Vec3 c(centre, section.z);
      if (facingBack) {
        Triangle(pose, c, a, b, edgeLooks.back());
      } else {
        Triangle(pose, c, b, a, edgeLooks.back());
      }
    }
  };
  cap(sections.front(), true);
  cap(sections.back(), false);
}

void MeshBuilder::Tube(const glm::mat4& pose, Vec3 from, Vec3 to, float r0, float r1, int segments,
                       const Look& look) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  // Without a direction no frame can be built, so nothing is added, not even the balls.
  if (length < 1e-6F) return;
  // A frame whose +Y runs along the limb; the frustum is built along +Y.
  const Vec3 y = along / length;
  // The helper must not be parallel to the limb, or the cross product vanishes. Within about 26
  // degrees of vertical, X takes the place of Y.
  const Vec3 helper = std::abs(y.y) < 0.9F ? Vec3(0.0F, 1.0F, 0.0F) : Vec3(1.0F, 0.0F, 0.0F);
  const Vec3 x = glm::normalize(glm::cross(helper, y));
  const Vec3 z = glm::cross(x, y);
  glm::mat4 frame(1.0F);
  frame[0] = glm::vec4(x, 0.0F);
  frame[1] = glm::vec4(y, 0.0F);
  frame[2] = glm::vec4(z, 0.0F);
  frame[3] = glm::vec4(from, 1.0F);
  // The frame sits inside the pose, so from and to are in the part's own space. Caps are left out
  // because the balls cover both ends.
  Frustum(pose * frame, Vec3(0.0F), length, r0, r1, segments, look, true, false);
  const int rings = 3;  // small balls: a coarse cap reads as round
  Sphere(pose, from, r0, rings, segments, look);
  Sphere(pose, to, r1, rings, segments, look);
}

void MeshBuilder::SmoothNormals(std::size_t firstVertex, float creaseDegrees) {
  // Normals are compared by cosine: a crease of 60 degrees gives 0.5, so faces 45 degrees apart
  // (0.71) blend and faces 90 degrees apart (0) do not.
  const float cosCrease = std::cos(glm::radians(creaseDegrees));
  std::unordered_map<std::uint32_t, std::vector<std::size_t>> corners;
  for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    corners[PositionKey(mesh_.vertices[i].position, 0U)].push_back(i);
  }
  // Results are collected apart, so every sum reads the original normals; writing in place would
  // make the outcome depend on the order of visits. firstVertex must not exceed the vertex count,
  // or this size wraps.
  std::vector<Vec3> smoothed(mesh_.vertices.size() - firstVertex);
  for (const auto& [key, shared] : corners) {
    for (std::size_t i : shared) {
      const Vec3 own = mesh_.vertices[i].normal;
      Vec3 sum(0.0F);
      for (std::size_t j : shared) {
        const MeshVertex& other = mesh_.vertices[j];
        // The key is a hash: a rare clash must not bend a stranger's normal.
        if (glm::length(other.position - mesh_.vertices[i].position) > 2e-3F) continue;
        if (glm::dot(own, other.normal) >= cosCrease) sum += other.normal;
      }
      smoothed[i - firstVertex] = glm::length(sum) > 1e-6F ? glm::normalize(sum) : own;
    }
  }
  for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    mesh_.vertices[i].normal = smoothed[i - firstVertex];
  }
}

void MeshBuilder::Shade(std::size_t firstVertex,
                        const std::function<void(MeshVertex&, float)>& shade) {
  for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    MeshVertex& v = mesh_.vertices[i];
    // The fixed seed gives vertices at one position the same noise. It is taken from the position
    // as it is now, so a later Jitter changes what another call would give.
    shade(v, Hash(PositionKey(v.position, 7U)));
  }
}

void MeshBuilder::Jitter(std::size_t firstVertex, float amplitude, std::uint32_t seed) {
  // Parts append their vertices and indices together, so from the first index that refers to the
  // range onward, all triangles belong to it. If there is none, this is the end of the list and no
  // normals are recomputed.
  const std::size_t firstIndex = static_cast<std::size_t>(
      std::find_if(mesh_.indices.begin(), mesh_.indices.end(),
                   [firstVertex](std::uint32_t i) { return i >= firstVertex; }) -
      mesh_.indices.begin());
  for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    Vec3& p = mesh_.vertices[i].position;
    // The key is taken before p moves, so that all three axes use the old position. Each axis
    // shifts by at most amplitude, in the mesh's units after the pose.
    const std::uint32_t key = PositionKey(p, seed);
    p += Vec3(Hash(key), Hash(key + 1U), Hash(key + 2U)) * amplitude;
  }
  RecomputeFlatNormals(firstIndex);
}

// Overwrites whatever normals were there. Where two triangles of a quad share a vertex, the later
// triangle's normal stays.
void MeshBuilder::RecomputeFlatNormals(std::size_t firstIndex) {
  for (std::size_t i = firstIndex; i + 2 < mesh_.indices.size(); i += 3) {
    MeshVertex& a = mesh_.vertices[mesh_.indices[i]];
    MeshVertex& b = mesh_.vertices[mesh_.indices[i + 1]];
    MeshVertex& c = mesh_.vertices[mesh_.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with no area has no direction to normalise, so its vertices keep the normals they
    // have.
    if (glm::length(n) < 1e-10F) continue;
    a.normal = b.normal = c.normal = glm::normalize(n);
  }
}

namespace {
std::size_t HashWords(std::span<const std::uint32_t> words) {
  // FNV-1a, a word at a time, in 64 bits also where size_t has 32 (the browser build).
  std::uint64_t h = 14695981039346656037ULL;
  for (const std::uint32_t w : words) h = (h ^ w) * 1099511628211ULL;
  // Folds the upper half into the lower, so that a 32-bit size_t still depends on all 64 bits.
  return static_cast<std::size_t>(h ^ (h >> 32U));
}

// A vertex compared and hashed by its bytes: only vertices that would shade identically match.
struct VertexBytes {
  // Borrowed, so the vertex must neither move nor change while the key is in use.
  const MeshVertex* vertex;
  bool operator==(const VertexBytes& other) const {
    return std::memcmp(vertex, other.vertex, sizeof(MeshVertex)) == 0;
  }
};
struct HashBytes {
  std::size_t operator()(const VertexBytes& key) const {
    // Padding could hold different bytes in otherwise equal vertices, which would then neither
    // match nor hash alike.
    static_assert(sizeof(MeshVertex) == 15 * sizeof(float), "no padding bytes to compare");
    std::array<std::uint32_t, 15> words{};
    std::memcpy(words.data(), key.vertex, sizeof(MeshVertex));
    return HashWords(words);
  }
};
}  // namespace

MeshData SharedVertices(const MeshData& mesh) {
  std::unordered_map<VertexBytes, std::uint32_t, HashBytes> slots;
  slots.reserve(mesh.vertices.size());
  // The copy carries over texture, bounds and shadow. The number and order of indices stay the
  // same, so glowStart remains right too.
  MeshData shared = mesh;
  shared.vertices.clear();
  // Room for every corner, so that the keys' pointers into it stay valid.
  shared.vertices.reserve(mesh.indices.size());
  for (std::size_t i = 0; i < shared.indices.size(); ++i) {
    // The candidate is stored first because its key has to point at lasting storage, and is taken
    // off again if an equal vertex exists. For a quad indexed 0, 1, 2, 0, 2, 3 with distinct
    // corners, the fourth index adds a fifth vertex, finds slot 0 and drops it.
    shared.vertices.push_back(mesh.vertices[mesh.indices[i]]);
    // A triangle that takes no texture shades the same whatever its uv (the builders give
    // every face one), so its corners meet their neighbours' whatever their uv.
    const std::size_t first = i - i % 3;
    // All three corners must be untextured, as the uv matters once one of them takes the texture.
    // Index 7 looks at the triangle that starts at 6.
    const bool untextured =
        first + 2 < mesh.indices.size() &&
        std::all_of(mesh.indices.begin() + static_cast<std::ptrdiff_t>(first),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(first + 3),
                    [&](std::uint32_t k) { return mesh.vertices[k].textured == 0.0F; });
    if (untextured) shared.vertices.back().uv = Vec2(0.0F);
    const auto [it, added] = slots.emplace(VertexBytes{&shared.vertices.back()},
                                           static_cast<std::uint32_t>(shared.vertices.size() - 1));
    if (!added) shared.vertices.pop_back();
    shared.indices[i] = it->second;
  }
  // This may move the vertices and leave the keys in slots dangling, so no lookup may follow it.
  shared.vertices.shrink_to_fit();
  return shared;
}

MeshData Simplified(const MeshData& mesh, float cell) {
  using Key = std::array<std::uint32_t, 4>;  // the cell, then the colour and glow
  const auto keyOf = [cell](const MeshVertex& v) {
    // Rounding down keeps cells equally wide across zero: with a cell of 0.5, -0.2 falls in cell
    // -1 and 0.2 in cell 0, where a plain cast would put both in 0. cell must be above zero.
    const Vec3 at = glm::floor(v.position / cell);
    std::uint32_t colour = v.glow > 0.5F ? 1U : 0U;
    for (int c = 0; c < 4; ++c)
      colour = colour * 256U + static_cast<std::uint32_t>(std::lround(v.color[c] * 255.0F));
    return Key{static_cast<std::uint32_t>(static_cast<int>(at.x)),
               static_cast<std::uint32_t>(static_cast<int>(at.y)),
               static_cast<std::uint32_t>(static_cast<int>(at.z)), colour};
  };
  const auto hash = [](const Key& key) { return HashWords(key); };
  std::unordered_map<Key, std::uint32_t, decltype(hash)> slots(mesh.vertices.size(), hash);
  MeshData coarse = mesh;
  coarse.vertices.clear();
  coarse.indices.clear();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    // Carries the split over to the shortened list, before this triangle is added: with glowStart
    // 12 and one of the four lit triangles dropped, it becomes 9.
    if (i == mesh.glowStart) coarse.glowStart = coarse.indices.size();
    std::array<std::uint32_t, 3> corners{};
    for (std::size_t k = 0; k < 3; ++k) {
      const MeshVertex& v = mesh.vertices[mesh.indices[i + k]];
      const auto [it, added] =
          slots.emplace(keyOf(v), static_cast<std::uint32_t>(coarse.vertices.size()));
      // The first vertex to reach a slot stands for the rest with its own position, normal and uv;
      // nothing is averaged, so it stays inside the mesh's bounds.
      if (added) coarse.vertices.push_back(v);
      corners[k] = it->second;
    }
    // Two corners in one slot leave no area. Vertices added for such a triangle stay, since their
    // slots may serve later ones.
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) continue;
    coarse.indices.insert(coarse.indices.end(), corners.begin(), corners.end());
  }
  // The loop never reaches a split at the end of the list, so a mesh without glow gets its new end
  // here.
  if (mesh.glowStart >= mesh.indices.size()) coarse.glowStart = coarse.indices.size();
  return coarse;
}

MeshData MeshBuilder::Finish(std::string texture) {
  if (!glowStarted_) mesh_.glowStart = mesh_.indices.size();
  mesh_.texture = std::move(texture);
  if (!mesh_.vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the bounds: x values from 2 to 5 give a
    // minimum of 2, not 0. An empty mesh keeps its zero bounds.
    mesh_.boundsMin = mesh_.boundsMax = mesh_.vertices.front().position;
    for (const MeshVertex& v : mesh_.vertices) {
      mesh_.boundsMin = glm::min(mesh_.boundsMin, v.position);
      mesh_.boundsMax = glm::max(mesh_.boundsMax, v.position);
    }
  }
  // A member is not moved on return by itself, hence the explicit move. It empties the builder's
  // mesh while glowStarted_ stays as it was, so each mesh needs a new builder.
  return std::move(mesh_);
}

}  // namespace engine
