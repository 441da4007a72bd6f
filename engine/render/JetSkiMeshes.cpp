// The three jet skis with their riders, low-poly and told apart by hull shape and colours.
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.h"

namespace engine::meshes {
namespace {
using Look = MeshBuilder::Look;

Look Solid(Color color, float glow = 0.0F) { return Look{color, 0.0F, glow}; }

struct Scheme {
  float length = 1.0F;  // hull stretch along Z
  float width = 1.0F;
  Color top, bottom, deck, seat, accent;
  Color vest, suit, helmet;
  bool sponsons = false;
  bool spoiler = false;
};

// Seen from the chase camera the deck and seat fill most of the picture, so they carry the
// scheme too.
Scheme SchemeFor(int model) {
  switch (model) {
    case 2:
      return Scheme{1.0F,
                    1.16F,
                    Color(1.0F, 0.78F, 0.06F, 1.0F),
                    Color(0.1F, 0.1F, 0.1F, 1.0F),
                    Color(0.16F, 0.16F, 0.17F, 1.0F),
                    Color(0.08F, 0.08F, 0.08F, 1.0F),
                    Color(0.1F, 0.1F, 0.1F, 1.0F),
                    Color(0.92F, 0.14F, 0.1F, 1.0F),
                    Color(0.15F, 0.15F, 0.18F, 1.0F),
                    Color(0.1F, 0.1F, 0.12F, 1.0F),
                    true,
                    false};
    case 3:
      return Scheme{1.12F,
                    0.9F,
                    Color(0.04F, 0.62F, 0.72F, 1.0F),
                    Color(0.78F, 0.8F, 0.84F, 1.0F),
                    Color(0.72F, 0.75F, 0.78F, 1.0F),
                    Color(0.95F, 0.42F, 0.05F, 1.0F),
                    Color(0.95F, 0.95F, 0.95F, 1.0F),
                    Color(0.2F, 0.78F, 0.22F, 1.0F),
                    Color(0.12F, 0.14F, 0.2F, 1.0F),
                    Color(1.0F, 0.5F, 0.05F, 1.0F),
                    false,
                    true};
    default:
      return Scheme{1.0F,
                    1.0F,
                    Color(0.86F, 0.08F, 0.08F, 1.0F),
                    Color(0.95F, 0.95F, 0.95F, 1.0F),
                    Color(0.9F, 0.9F, 0.92F, 1.0F),
                    Color(0.07F, 0.07F, 0.08F, 1.0F),
                    Color(1.0F, 1.0F, 1.0F, 1.0F),
                    Color(0.1F, 0.32F, 0.92F, 1.0F),
                    Color(0.15F, 0.15F, 0.18F, 1.0F),
                    Color(0.97F, 0.97F, 0.97F, 1.0F),
                    false,
                    false};
  }
}

// A box stretched from one point to another, for limbs and struts.
void Limb(MeshBuilder& b, Vec3 from, Vec3 to, Vec2 thickness, const Look& look) {
  const Vec3 along = to - from;
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0F), (from + to) * 0.5F) * glm::mat4_cast(LookRotation(along));
  b.Box(pose, Vec3(0.0F), Vec3(thickness.x, thickness.y, glm::length(along)), look);
}

void Hull(MeshBuilder& b, const Scheme& s) {
  // Cross-sections from stern to bow: deck edges, chines and keel, clockwise seen from astern.
  struct Station {
    float z, deckHalf, chineHalf, chineY, keelY, deckY;
  };
  constexpr std::array<Station, 6> kStations = {{
      {-1.5F, 0.52F, 0.5F, 0.05F, -0.16F, 0.42F},
      {-0.8F, 0.56F, 0.54F, 0.04F, -0.24F, 0.46F},
      {0.3F, 0.54F, 0.5F, 0.06F, -0.26F, 0.5F},
      {1.0F, 0.42F, 0.36F, 0.12F, -0.2F, 0.52F},
      {1.45F, 0.22F, 0.16F, 0.22F, -0.05F, 0.5F},
      {1.72F, 0.03F, 0.02F, 0.32F, 0.22F, 0.42F},
  }};
  std::vector<MeshBuilder::Section> sections;
  for (const Station& st : kStations) {
    const float w = s.width;
    sections.push_back({st.z * s.length,
                        {Vec2(-st.deckHalf * w, st.deckY), Vec2(st.deckHalf * w, st.deckY),
                         Vec2(st.chineHalf * w, st.chineY), Vec2(0.0F, st.keelY),
                         Vec2(-st.chineHalf * w, st.chineY)}});
  }
  const Look top = Solid(s.top, 0.05F), bottom = Solid(s.bottom), deck = Solid(s.deck);
  b.Loft(glm::mat4(1.0F), sections, {deck, top, bottom, bottom, top, top}, true);
  // A rub rail where the topsides meet the bottom, in the accent colour.
  for (float side : {-1.0F, 1.0F}) {
    Limb(b, Vec3(side * 0.53F * s.width, 0.08F, -1.45F * s.length),
         Vec3(side * 0.45F * s.width, 0.12F, 0.95F * s.length), Vec2(0.05F, 0.07F),
         Solid(s.accent));
  }
}

void Deckwork(MeshBuilder& b, const Scheme& s) {
  const float L = s.length;
  const glm::mat4 id(1.0F);
  b.Box(Pose(Vec3(0.0F, 0.62F, 0.78F * L), Vec3(10.0F, 0.0F, 0.0F)), Vec3(0.0F),
        Vec3(0.72F * s.width, 0.26F, 0.95F * L), Solid(s.top, 0.05F));
  b.Box(Pose(Vec3(0.0F, 0.78F, 0.42F * L), Vec3(-35.0F, 0.0F, 0.0F)), Vec3(0.0F),
        Vec3(0.5F, 0.06F, 0.28F), Solid(Color(0.1F, 0.12F, 0.15F, 0.9F), 0.1F));
  b.Box(Pose(Vec3(0.0F, 0.84F, 0.28F * L), Vec3(-25.0F, 0.0F, 0.0F)), Vec3(0.0F),
        Vec3(0.12F, 0.34F, 0.12F), Solid(Color(0.15F, 0.15F, 0.17F, 1.0F)));
  b.Box(id, Vec3(0.0F, 0.99F, 0.22F * L), Vec3(0.78F, 0.06F, 0.07F),
        Solid(Color(0.25F, 0.25F, 0.27F, 1.0F)));
  for (float side : {-1.0F, 1.0F}) {
    b.Box(id, Vec3(side * 0.36F, 0.99F, 0.22F * L), Vec3(0.12F, 0.08F, 0.09F), Solid(s.accent));
  }
  b.Box(id, Vec3(0.0F, 0.6F, -0.5F * L), Vec3(0.46F, 0.18F, 1.05F * L), Solid(s.seat));
  b.Box(id, Vec3(0.0F, 0.5F, -1.42F * L), Vec3(0.5F * s.width, 0.12F, 0.2F), Solid(s.accent));
  if (s.sponsons) {
    for (float side : {-1.0F, 1.0F}) {
      b.Box(Pose(Vec3(side * 0.62F * s.width, 0.12F, -0.95F)), Vec3(0.0F), Vec3(0.16F, 0.22F, 0.9F),
            Solid(s.accent));
    }
  }
  if (s.spoiler) {
    for (float side : {-1.0F, 1.0F}) {
      Limb(b, Vec3(side * 0.3F, 0.46F, -1.45F * L), Vec3(side * 0.32F, 0.86F, -1.58F * L),
           Vec2(0.05F, 0.08F), Solid(s.accent));
    }
    b.Box(Pose(Vec3(0.0F, 0.88F, -1.6F * L), Vec3(-8.0F, 0.0F, 0.0F)), Vec3(0.0F),
          Vec3(0.95F, 0.05F, 0.3F), Solid(s.top, 0.05F));
  }
}

void Rider(MeshBuilder& b, const Scheme& s) {
  const float L = s.length;
  const Look suit = Solid(s.suit), vest = Solid(s.vest, 0.06F),
             skin = Solid(Color(0.85F, 0.62F, 0.48F, 1.0F));
  const Vec3 hips(0.0F, 0.8F, -0.5F * L);
  for (float side : {-1.0F, 1.0F}) {
    const Vec3 hip = hips + Vec3(side * 0.14F, 0.0F, 0.0F);
    const Vec3 knee(side * 0.24F, 0.86F, -0.08F * L);
    const Vec3 foot(side * 0.27F, 0.5F, -0.22F * L);
    Limb(b, hip, knee, Vec2(0.17F, 0.17F), suit);
    Limb(b, knee, foot, Vec2(0.14F, 0.14F), suit);
    b.Box(glm::mat4(1.0F), foot + Vec3(0.0F, -0.02F, 0.08F), Vec3(0.13F, 0.08F, 0.26F),
          Solid(Color(0.1F, 0.1F, 0.1F, 1.0F)));
  }
  const Vec3 chest(0.0F, 1.3F, -0.3F * L);
  Limb(b, hips + Vec3(0.0F, 0.05F, 0.0F), chest, Vec2(0.42F, 0.27F), vest);
  for (float side : {-1.0F, 1.0F}) {
    const Vec3 shoulder = chest + Vec3(side * 0.25F, 0.06F, 0.0F);
    const Vec3 elbow(side * 0.36F, 1.1F, -0.02F * L);
    const Vec3 hand(side * 0.36F, 1.0F, 0.22F * L);
    Limb(b, shoulder, elbow, Vec2(0.11F, 0.11F), suit);
    Limb(b, elbow, hand, Vec2(0.09F, 0.09F), suit);
    b.Sphere(glm::mat4(1.0F), hand, 0.06F, 4, 6, skin);
  }
  const Vec3 head = chest + Vec3(0.0F, 0.3F, 0.1F);
  b.Sphere(glm::mat4(1.0F), head, 0.16F, 8, 12, Solid(s.helmet, 0.05F));
  b.Box(Pose(head + Vec3(0.0F, 0.0F, 0.12F), Vec3(8.0F, 0.0F, 0.0F)), Vec3(0.0F),
        Vec3(0.24F, 0.09F, 0.1F), Solid(Color(0.05F, 0.07F, 0.1F, 1.0F), 0.15F));
}
}  // namespace

MeshData JetSki(int model) {
  const Scheme scheme = SchemeFor(model);
  MeshBuilder b;
  Hull(b, scheme);
  Deckwork(b, scheme);
  Rider(b, scheme);
  return b.Finish();
}

}  // namespace engine::meshes
