// The three jet skis with their riders. Hulls, seats and pods are lofted through rounded
// cross-sections and shaded smooth; the designs differ in outline as much as in colour.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/render/MeshLibrary.h"

namespace engine::meshes {
namespace {
using Look = MeshBuilder::Look;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCrease = 50.0F;  // degrees: the transom stays a sharp edge, the rest rounds off
constexpr int kSections = 16;     // hull cross-sections from stern to bow
constexpr int kAround = 20;       // points round each hull cross-section (edges 0 and 19 on top)

Look Paint(Color color, float glow = 0.0F) { return Look{color, 0.0F, glow}; }

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0F, 1.0F);
  return t * t * (3.0F - 2.0F * t);
}

// |v|^p with the sign of v: the superellipse's rounding.
float SignedPow(float v, float p) { return std::copysign(std::pow(std::abs(v), p), v); }

struct Design {
  // The hull in metres, the water line at 0 and the bow toward +Z.
  float length;
  float halfWidth;
  float deckY;      // footwells
  float spineRise;  // the raised centre of the deck, under the seat and the hood
  float hoodRise;   // the hood over the handlebars, on top of the spine
  float keelY;      // V of the bottom amidships
  float chineY;     // where the bottom meets the topsides
  float bowY;       // the tip of the bow
  float roundness;  // 2 round, higher squarer
  float bowTaper;   // exponent of the plan toward the bow: lower is blunter
  Color top, bottom, deck, seat, accent, stripe;
  Color vest, suit, helmet, visor;
  enum class Extra { None, Sponsons, Wing } extra;
};

// A runabout in red and white; a wide, blunt stunt ski in yellow and black with sponsons; a
// long, low racer in teal and white with a wing.
Design DesignFor(int model) {
  const Color black(0.08F, 0.08F, 0.09F, 1.0F);
  const Color white(0.95F, 0.95F, 0.96F, 1.0F);
  const Color visor(0.06F, 0.08F, 0.12F, 1.0F);
  switch (model) {
    case 2:
      return Design{3.2F,
                    0.62F,
                    0.44F,
                    0.12F,
                    0.24F,
                    -0.22F,
                    0.12F,
                    0.56F,
                    3.2F,
                    0.7F,
                    Color(1.0F, 0.78F, 0.06F, 1.0F),
                    black,
                    Color(0.18F, 0.18F, 0.19F, 1.0F),
                    black,
                    Color(0.92F, 0.14F, 0.1F, 1.0F),
                    black,
                    Color(0.92F, 0.14F, 0.1F, 1.0F),
                    Color(0.2F, 0.22F, 0.3F, 1.0F),
                    black,
                    Color(1.0F, 0.55F, 0.1F, 1.0F),
                    Design::Extra::Sponsons};
    case 3:
      return Design{3.7F,
                    0.5F,
                    0.4F,
                    0.1F,
                    0.22F,
                    -0.26F,
                    0.06F,
                    0.42F,
                    2.4F,
                    1.4F,
                    Color(0.04F, 0.62F, 0.72F, 1.0F),
                    white,
                    Color(0.72F, 0.75F, 0.78F, 1.0F),
                    Color(0.95F, 0.42F, 0.05F, 1.0F),
                    white,
                    Color(0.95F, 0.42F, 0.05F, 1.0F),
                    Color(0.2F, 0.78F, 0.22F, 1.0F),
                    Color(0.16F, 0.19F, 0.28F, 1.0F),
                    Color(1.0F, 0.5F, 0.05F, 1.0F),
                    visor,
                    Design::Extra::Wing};
    default:
      return Design{3.35F,
                    0.55F,
                    0.46F,
                    0.12F,
                    0.3F,
                    -0.25F,
                    0.1F,
                    0.52F,
                    2.6F,
                    1.0F,
                    Color(0.86F, 0.08F, 0.08F, 1.0F),
                    white,
                    Color(0.9F, 0.9F, 0.92F, 1.0F),
                    Color(0.07F, 0.07F, 0.08F, 1.0F),
                    white,
                    Color(0.1F, 0.32F, 0.92F, 1.0F),
                    Color(0.1F, 0.32F, 0.92F, 1.0F),
                    Color(0.2F, 0.22F, 0.3F, 1.0F),
                    white,
                    visor,
                    Design::Extra::None};
  }
}

// Stations along the hull, t = 0 at the stern and 1 at the bow.
struct Hull {
  const Design& d;

  float Z(float t) const { return (t - 0.45F) * d.length; }
  float T(float z) const { return z / d.length + 0.45F; }
  // Plan: nearly full width aft, a curved taper to a point at the bow.
  float HalfWidth(float t) const {
    const float aft = 0.86F + 0.14F * std::sin(std::min(t / 0.4F, 1.0F) * kPi * 0.5F);
    const float fore =
        t <= 0.4F ? 1.0F
                  : std::pow(1.0F - std::pow((t - 0.4F) / 0.6F, 2.0F), 1.0F / (1.0F + d.bowTaper));
    return std::max(d.halfWidth * aft * fore, 0.015F);
  }
  float Rise(float t) const { return Smooth(0.55F, 1.0F, t); }
  float Keel(float t) const { return glm::mix(d.keelY, d.bowY * 0.7F, Rise(t)); }
  float Chine(float t) const { return glm::mix(d.chineY, d.bowY * 0.85F, Rise(t)); }
  float Deck(float t) const { return glm::mix(d.deckY, d.bowY, Smooth(0.72F, 1.0F, t)); }
  // The centre of the deck: the spine from the stern to the bow, the hood over the bars.
  float SpineTop(float t) const {
    const float spine = d.spineRise * Smooth(0.04F, 0.14F, t) * (1.0F - Smooth(0.8F, 0.97F, t));
    const float hood = d.hoodRise * Smooth(0.5F, 0.62F, t) * (1.0F - Smooth(0.78F, 0.92F, t));
    return Deck(t) + spine + hood;
  }

  // Clockwise seen from astern, from the top centre: topsides, bottom, topsides.
  MeshBuilder::Section SectionAt(float t) const {
    const float w = HalfWidth(t), chine = Chine(t), keel = Keel(t), deck = Deck(t);
    const float centre = SpineTop(t) - deck;
    MeshBuilder::Section section{Z(t), {}};
    for (int k = 0; k < kAround; ++k) {
      const float angle = kPi * 0.5F - 2.0F * kPi * static_cast<float>(k) / kAround;
      const float x = w * SignedPow(std::cos(angle), 2.0F / d.roundness);
      const float s = std::sin(angle);
      float y;
      if (s >= 0.0F) {
        const float ridge = std::max(0.0F, 1.0F - (x / (0.45F * w)) * (x / (0.45F * w)));
        const float topY = deck + centre * ridge * std::sqrt(ridge);
        y = chine + (topY - chine) * std::pow(s, 2.0F / d.roundness);
      } else {
        y = keel + (chine - keel) * std::pow(std::abs(x) / w, 0.85F);
      }
      section.outline.emplace_back(x, y);
    }
    return section;
  }
};

// The paint of hull edge k round the section: the spine, the footwells, the topsides with a
// stripe low down, and the bottom.
Look HullPaint(const Design& d, int k) {
  const int fromTop = std::min(k, kAround - 1 - k);
  if (fromTop == 0) return Paint(d.top, 0.04F);
  if (fromTop == 1) return Paint(d.deck);
  if (fromTop <= 3) return Paint(d.top, 0.04F);
  if (fromTop == 4) return Paint(d.stripe, 0.04F);
  return Paint(d.bottom);
}

void BuildHull(MeshBuilder& b, const Hull& hull) {
  std::vector<MeshBuilder::Section> sections;
  for (int i = 0; i < kSections; ++i) {
    // Closer together toward the bow, where the shape turns fastest.
    const float u = static_cast<float>(i) / (kSections - 1);
    sections.push_back(hull.SectionAt(1.0F - (1.0F - u) * (1.0F - 0.35F * u)));
  }
  std::vector<Look> paints;
  for (int k = 0; k < kAround; ++k) paints.push_back(HullPaint(hull.d, k));
  paints.push_back(Paint(hull.d.bottom));  // the transom
  const std::size_t first = b.vertexCount();
  b.Loft(glm::mat4(1.0F), sections, paints, true);
  b.SmoothNormals(first, kCrease);
}

// A rounded loaf lying along Z from z0 to z1 on a base height, for the seat, the handlebar
// pod, sponsons and the wing: superelliptic sections that shrink to rounded ends.
void Pod(MeshBuilder& b, const glm::mat4& pose, float z0, float z1, float halfWidth, float baseY,
         float height, const Look& look) {
  constexpr int kPodSections = 7;
  constexpr int kPodAround = 10;
  std::vector<MeshBuilder::Section> sections;
  for (int i = 0; i < kPodSections; ++i) {
    const float u = static_cast<float>(i) / (kPodSections - 1);
    const float end = std::pow(std::max(std::sin(u * kPi), 0.02F), 0.35F);
    MeshBuilder::Section section{glm::mix(z0, z1, u), {}};
    for (int k = 0; k < kPodAround; ++k) {
      const float angle = kPi * 0.5F - 2.0F * kPi * static_cast<float>(k) / kPodAround;
      const float x = halfWidth * end * SignedPow(std::cos(angle), 0.6F);
      const float s = std::sin(angle);
      const float y = baseY + height * (0.5F + 0.5F * end * SignedPow(s, 0.6F));
      section.outline.emplace_back(x, y);
    }
    sections.push_back(std::move(section));
  }
  const std::size_t first = b.vertexCount();
  b.Loft(pose, sections, {look}, true);
  b.SmoothNormals(first, 80.0F);
}

void Deckwork(MeshBuilder& b, const Hull& hull) {
  const Design& d = hull.d;
  const glm::mat4 id(1.0F);
  const float L = d.length;
  // Seat from behind the hood to near the stern, on the spine.
  const float seatBack = -0.42F * L, seatFront = 0.02F * L;
  Pod(b, id, seatBack, seatFront, 0.24F, hull.SpineTop(hull.T(-0.2F * L)) - 0.05F, 0.17F,
      Paint(d.seat));
  // The handlebar pod and its steering column.
  const float podZ = 0.12F * L;
  const float podTop = hull.SpineTop(hull.T(podZ)) + 0.14F;
  Pod(b, id, podZ - 0.22F, podZ + 0.3F, 0.17F, podTop - 0.2F, 0.2F, Paint(d.top, 0.05F));
  const Vec3 barCentre(0.0F, podTop + 0.2F, podZ - 0.1F);
  const Look metal = Paint(Color(0.3F, 0.3F, 0.32F, 1.0F));
  b.Tube(id, Vec3(0.0F, podTop - 0.04F, podZ + 0.02F), barCentre, 0.045F, 0.035F, 8, metal);
  for (float side : {-1.0F, 1.0F}) {
    const Vec3 end = barCentre + Vec3(side * 0.3F, 0.03F, -0.04F);
    b.Tube(id, barCentre, end, 0.025F, 0.025F, 6, metal);
    b.Tube(id, end, end + Vec3(side * 0.1F, 0.0F, 0.0F), 0.035F, 0.035F, 8, Paint(d.accent));
  }
  // A smoked screen in front of the bars.
  Pod(b, Pose(Vec3(0.0F, podTop - 0.03F, podZ + 0.14F), Vec3(-38.0F, 0.0F, 0.0F)), -0.1F, 0.1F,
      0.2F, 0.0F, 0.03F, Paint(d.visor, 0.12F));
  // The jet nozzle under the stern.
  b.Tube(id, Vec3(0.0F, d.chineY - 0.02F, hull.Z(0.02F)),
         Vec3(0.0F, d.chineY - 0.03F, hull.Z(0.0F) - 0.12F), 0.09F, 0.08F, 10,
         Paint(Color(0.2F, 0.2F, 0.22F, 1.0F)));
  switch (d.extra) {
    case Design::Extra::Sponsons:
      for (float side : {-1.0F, 1.0F}) {
        Pod(b, Pose(Vec3(side * (d.halfWidth * 0.9F), 0.0F, 0.0F)), -0.45F * L, -0.05F * L, 0.07F,
            d.chineY - 0.06F, 0.16F, Paint(d.accent, 0.04F));
      }
      break;
    case Design::Extra::Wing:
      for (float side : {-1.0F, 1.0F}) {
        b.Tube(id, Vec3(side * 0.26F, d.deckY + 0.02F, -0.4F * L),
               Vec3(side * 0.3F, d.deckY + 0.4F, -0.45F * L), 0.03F, 0.025F, 6, Paint(d.accent));
      }
      Pod(b, Pose(Vec3(0.0F, d.deckY + 0.4F, -0.45F * L), Vec3(-6.0F, 90.0F, 0.0F)), -0.5F, 0.5F,
          0.14F, -0.03F, 0.06F, Paint(d.top, 0.05F));
      break;
    case Design::Extra::None:
      break;
  }
}

// An ellipsoid with its long axis from one point to another.
void Ellipsoid(MeshBuilder& b, Vec3 from, Vec3 to, Vec2 girth, const Look& look) {
  const Vec3 along = to - from;
  const glm::mat4 pose = glm::translate(glm::mat4(1.0F), (from + to) * 0.5F) *
                         glm::mat4_cast(LookRotation(along)) *
                         glm::scale(glm::mat4(1.0F), Vec3(girth, glm::length(along) * 0.5F));
  b.Sphere(pose, Vec3(0.0F), 1.0F, 5, 10, look);
}

void Rider(MeshBuilder& b, const Hull& hull) {
  const Design& d = hull.d;
  const float L = d.length;
  const Look suit = Paint(d.suit), vest = Paint(d.vest, 0.05F), glove = Paint(d.bottom);
  const Look boot = Paint(Color(0.1F, 0.1F, 0.1F, 1.0F));
  const float seatTop = hull.SpineTop(hull.T(-0.2F * L)) + 0.1F;
  const Vec3 hips(0.0F, seatTop + 0.1F, -0.2F * L);
  const float podZ = 0.12F * L;
  const Vec3 bar(0.0F, hull.SpineTop(hull.T(podZ)) + 0.37F, podZ - 0.14F);
  for (float side : {-1.0F, 1.0F}) {
    const Vec3 hip = hips + Vec3(side * 0.12F, 0.0F, 0.0F);
    const Vec3 knee(side * 0.25F, hips.y + 0.12F, 0.02F * L);
    const Vec3 ankle(side * 0.3F, d.deckY + 0.12F, -0.06F * L);
    b.Tube(glm::mat4(1.0F), hip, knee, 0.12F, 0.085F, 8, suit);
    b.Tube(glm::mat4(1.0F), knee, ankle, 0.08F, 0.06F, 8, suit);
    Ellipsoid(b, ankle + Vec3(0.0F, -0.06F, -0.05F), ankle + Vec3(0.0F, -0.07F, 0.2F),
              Vec2(0.065F, 0.05F), boot);
  }
  const Vec3 chest = hips + Vec3(0.0F, 0.52F, 0.16F);
  Ellipsoid(b, hips + Vec3(0.0F, -0.04F, 0.0F), chest + Vec3(0.0F, 0.08F, 0.02F),
            Vec2(0.24F, 0.17F), vest);
  for (float side : {-1.0F, 1.0F}) {
    const Vec3 shoulder = chest + Vec3(side * 0.22F, 0.0F, 0.0F);
    const Vec3 hand = bar + Vec3(side * 0.34F, 0.04F, -0.03F);
    const Vec3 elbow = (shoulder + hand) * 0.5F + Vec3(side * 0.1F, -0.1F, -0.05F);
    b.Tube(glm::mat4(1.0F), shoulder, elbow, 0.085F, 0.065F, 8, suit);
    b.Tube(glm::mat4(1.0F), elbow, hand, 0.065F, 0.05F, 8, suit);
    b.Sphere(glm::mat4(1.0F), hand, 0.065F, 4, 8, glove);
  }
  // Helmet with a dark visor band and a chin guard.
  const Vec3 head = chest + Vec3(0.0F, 0.26F, 0.06F);
  b.Tube(glm::mat4(1.0F), chest, head, 0.06F, 0.06F, 8, suit);
  b.Sphere(glm::mat4(1.0F), head, 0.155F, 8, 12, Paint(d.helmet, 0.05F));
  b.Sphere(Pose(head + Vec3(0.0F, 0.01F, 0.075F), Vec3(0.0F), Vec3(0.125F, 0.06F, 0.095F)),
           Vec3(0.0F), 1.0F, 6, 10, Paint(d.visor, 0.18F));
  b.Sphere(Pose(head + Vec3(0.0F, -0.08F, 0.09F), Vec3(0.0F), Vec3(0.09F, 0.05F, 0.07F)),
           Vec3(0.0F), 1.0F, 4, 8, Paint(d.helmet, 0.05F));
}
}  // namespace

MeshData JetSki(int model) {
  const Design design = DesignFor(model);
  const Hull hull{design};
  MeshBuilder b;
  BuildHull(b, hull);
  Deckwork(b, hull);
  Rider(b, hull);
  MeshData mesh = b.Finish();
  mesh.shadow = Vec2(design.halfWidth + 0.7F, design.length * 0.7F);
  return mesh;
}

}  // namespace engine::meshes
