/*
 * Draws the built-in textures by evaluating a small colour function at the centre of each texel.
 * Build picks the function by name and Paint runs it; most sprite shapes are signed distances,
 * negative inside, which Cover turns into soft-edged alpha. Shapes combine by arithmetic on
 * distances: min joins them, max keeps their overlap, and subtracting a radius thickens a line.
 * MipChain shrinks a finished picture, and LensDrops scatters drops from a fixed hash, so results
 * repeat from run to run.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using Shader = std::function<Color(float u, float v)>;

// Samples sit at texel centres, so a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875. The clamp
// lets a shader overshoot 0..1 without wrapping when the channel becomes a byte.
TextureImage Paint(int width, int height, bool repeat, const Shader& shader) {
  TextureImage image{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4)),
                     repeat};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Texture rows run bottom-up, like the canvas.
      const Color c =
          glm::clamp(shader((static_cast<float>(x) + 0.5F) / static_cast<float>(width),
                            (static_cast<float>(y) + 0.5F) / static_cast<float>(height)),
                     0.0F, 1.0F);
      const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
      for (std::size_t k = 0; k < 4; ++k)
        image.rgba[i + k] = static_cast<std::uint8_t>(std::lround(c[static_cast<int>(k)] * 255.0F));
    }
  }
  return image;
}

// Coverage of a shape edge at signed distance d (negative inside), about one texel wide.
float Cover(float d, float texel) { return std::clamp(0.5F - d / texel, 0.0F, 1.0F); }

Color White(float alpha) { return Color(1.0F, 1.0F, 1.0F, alpha); }

// Projects p onto the line and clamps to the ends, which gives a segment round caps once a radius
// is subtracted. The ends must differ, or the division is by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0F, 1.0F);
  return glm::length(pa - ba * h);
}

// Signed distance to a triangle (negative inside).
float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d =
      std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
  const auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  // Each value tells which side of an edge p lies on. Accepting three of either sign makes the
  // corners' winding order irrelevant.
  const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
  const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  return inside ? -d : d;
}

// Turning the sample point back by the angle turns the arrow forward by it: at a quarter turn, the
// point (0, 0.3) above the centre becomes (0.3, 0), near the tip.
TextureImage Arrow(float angle) {
  constexpr int kSize = 128;
  return Paint(kSize, kSize, false, [angle](float u, float v) {
    const Vec2 p(u - 0.5F, v - 0.5F);
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 q(p.x * c + p.y * s, -p.x * s + p.y * c);  // arrow space: pointing +x
    const float d =
        TriangleDistance(q, Vec2(0.36F, 0.0F), Vec2(-0.24F, 0.34F), Vec2(-0.24F, -0.34F));
    return White(Cover(d, 1.5F / kSize));
  });
}

// Mixes two integers into a repeatable value from 0 to 1, both included. The arithmetic is
// unsigned, so overflow wraps as intended.
float Hash2(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U;
  h = (h ^ (h >> 13U)) * 1274126177U;
  return static_cast<float>((h ^ (h >> 16U)) & 0xFFFFU) / 65535.0F;
}

// One drop on the lens: mostly clear, a darker rim, and a bright glint on its upper side, like
// light bent through a lens.
TextureImage WaterDrop() {
  return Paint(64, 64, false, [](float u, float v) {
    const Vec2 d(u * 2.0F - 1.0F, v * 2.0F - 1.0F);
    const float r = glm::length(d);
    // The sixth power keeps the middle clear and darkens near the edge: 0.02 at r = 0.5 but 0.53
    // at r = 0.9, for alphas of about 0.13 and 0.44.
    const float rim = std::pow(std::min(r, 1.0F), 6.0F);
    const float alpha = (0.12F + 0.6F * rim) * Cover(r - 0.94F, 2.0F / 64.0F);
    // Brightest halfway up from the centre, where d.y * (1 - r) peaks at 0.25 and light reaches
    // 0.8; the centre and the rim stay at 0.6.
    const float light = std::clamp(0.6F + 0.8F * d.y * (1.0F - r), 0.0F, 1.0F);
    const float g = 0.75F + 0.25F * light;
    return Color(g, g, std::min(1.0F, g * 1.05F), alpha);
  });
}

// Signed distance to a closed polygon (negative inside).
float PolygonDistance(Vec2 p, std::span<const Vec2> points) {
  float d = 1e9F;
  bool inside = false;
  // j trails i by one and starts at the last point, so the first pass handles the edge that closes
  // the outline.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    d = std::min(d, SegmentDistance(p, a, b));
    // Counts edges crossed by a ray toward +x; an odd count means inside, for concave outlines
    // too. Comparing the ends' sides first skips horizontal edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// A side view of one of the three jet skis with its rider, for the race's advice panel. The
// colours follow the 3D models; the second's bow is blunt, the third's long and low.
struct JetSkiLook {
  std::array<Vec2, 5> hull;  // stern bottom, keel, bow, deck front, stern top; x 0..2, y 0..1
  Color upper, lower, stripe, vest, helmet;
};

// Paired by index with kJetSkiLooks, so both must keep the same order.
constexpr std::array<std::string_view, 3> kJetSkiIcons = {"jetski1", "jetski2", "jetski3"};

constexpr std::array<JetSkiLook, 3> kJetSkiLooks = {{
    {{{{0.18F, 0.2F}, {1.25F, 0.11F}, {1.82F, 0.4F}, {1.5F, 0.5F}, {0.18F, 0.5F}}},
     Color(0.85F, 0.1F, 0.1F, 1.0F),
     Color(0.95F, 0.95F, 0.95F, 1.0F),
     Color(0.15F, 0.3F, 0.85F, 1.0F),
     Color(0.15F, 0.35F, 0.9F, 1.0F),
     Color(0.95F, 0.95F, 0.95F, 1.0F)},
    {{{{0.18F, 0.18F}, {1.3F, 0.12F}, {1.72F, 0.44F}, {1.52F, 0.53F}, {0.18F, 0.52F}}},
     Color(1.0F, 0.8F, 0.05F, 1.0F),
     Color(0.08F, 0.08F, 0.08F, 1.0F),
     Color(0.9F, 0.15F, 0.1F, 1.0F),
     Color(0.85F, 0.15F, 0.1F, 1.0F),
     Color(0.08F, 0.08F, 0.08F, 1.0F)},
    {{{{0.12F, 0.2F}, {1.3F, 0.12F}, {1.92F, 0.36F}, {1.55F, 0.46F}, {0.12F, 0.47F}}},
     Color(0.05F, 0.6F, 0.65F, 1.0F),
     Color(0.95F, 0.95F, 0.95F, 1.0F),
     Color(1.0F, 0.5F, 0.1F, 1.0F),
     Color(0.3F, 0.75F, 0.25F, 1.0F),
     Color(1.0F, 0.5F, 0.1F, 1.0F)},
}};

// The picture is twice as wide as high, so x runs 0..2 to keep distances equal both ways.
// Capturing look by reference is fine because Paint finishes with the shader before it returns.
TextureImage JetSkiIcon(const JetSkiLook& look) {
  constexpr float kEdge = 1.5F / 128.0F;
  const Color suit(0.12F, 0.14F, 0.2F, 1.0F);
  return Paint(256, 128, false, [&look, suit](float u, float v) {
    const Vec2 p(u * 2.0F, v);
    Color out(0.0F);
    // Back to front: each layer covers what is under it.
    const auto layer = [&out](float d, const Color& colour) {
      const float a = Cover(d, kEdge) * colour.w;
      // Over a clear texel the colour is taken whole, so cut-out edges do not darken.
      const Vec3 under = out.w > 0.0F ? Vec3(out) : Vec3(colour);
      // Alpha takes the larger value, so a soft edge drawn over an opaque part blends colour
      // without opening a hole in it.
      out = Color(glm::mix(under, Vec3(colour), a), std::max(out.w, a));
    };
    const auto limb = [&p](Vec2 a, Vec2 b, float r) { return SegmentDistance(p, a, b) - r; };
    const float hull = PolygonDistance(p, look.hull);
    layer(hull, p.y < 0.3F ? look.lower : look.upper);
    // The larger of the two distances trims the stripe, 0.315 to 0.365 high, to the hull's
    // outline.
    layer(std::max(hull, std::fabs(p.y - 0.34F) - 0.025F), look.stripe);
    layer(limb({0.5F, 0.55F}, {0.92F, 0.55F}, 0.05F), suit);          // seat
    layer(limb({1.3F, 0.5F}, {1.24F, 0.7F}, 0.025F), suit);           // steering column
    layer(limb({0.84F, 0.6F}, {1.12F, 0.53F}, 0.055F), suit);         // leg
    layer(limb({0.84F, 0.63F}, {0.9F, 0.8F}, 0.09F), look.vest);      // body
    layer(limb({0.93F, 0.76F}, {1.24F, 0.7F}, 0.035F), suit);         // arm
    layer(glm::length(p - Vec2(0.93F, 0.9F)) - 0.085F, look.helmet);  // helmet
    layer(limb({0.97F, 0.91F}, {1.02F, 0.91F}, 0.028F), Color(0.05F, 0.05F, 0.08F, 1.0F));
    return out;
  });
}

// An unknown name falls through to an empty picture, which the public Build reports as nullopt. A
// new name needs a branch here and an entry in kNames.
TextureImage Build(std::string_view name) {
  if (name == "white") return Paint(4, 4, true, [](float, float) { return White(1.0F); });
  if (name == "hazard") {
    return Paint(64, 64, true, [](float u, float v) {
      // Crossing the tile adds 2 along u and 1 along v, both whole, so the stripes meet when it
      // repeats.
      const bool yellow = std::fmod(u * 2.0F + v, 1.0F) < 0.5F;
      return yellow ? Color(1.0F, 0.82F, 0.05F, 1.0F) : Color(0.06F, 0.06F, 0.06F, 1.0F);
    });
  }
  if (name == "ramp") {
    return Paint(128, 128, true, [](float u, float v) {
      // Chevrons pointing toward +u (up the slope), on the ramp's orange.
      const float chevron = std::fmod(u * 4.0F + std::fabs(v - 0.5F) * 2.0F, 1.0F);
      // Moving from the middle to either side sets a stripe back by a quarter of the tile, which
      // makes the point face +u.
      const bool stripe = chevron < 0.42F;
      const bool rail = v < 0.06F || v > 0.94F;
      if (rail) return Color(0.15F, 0.15F, 0.17F, 1.0F);
      return stripe ? Color(1.0F, 0.97F, 0.9F, 1.0F) : Color(1.0F, 0.42F, 0.05F, 1.0F);
    });
  }
  if (name == "checker") {
    return Paint(64, 64, true, [](float u, float v) {
      const bool dark = (u < 0.5F) != (v < 0.5F);
      return dark ? Color(0.05F, 0.05F, 0.05F, 1.0F) : White(1.0F);
    });
  }
  if (name == "stripes") {
    return Paint(64, 64, true, [](float u, float) {
      return u < 0.5F ? White(1.0F) : Color(0.85F, 0.1F, 0.1F, 1.0F);
    });
  }
  if (name == "circle") {
    return Paint(128, 128, false, [](float u, float v) {
      // Radius 0.48 leaves room for the soft edge inside the picture.
      return White(Cover(glm::length(Vec2(u - 0.5F, v - 0.5F)) - 0.48F, 1.5F / 128.0F));
    });
  }
  if (name == "ring") {
    return Paint(128, 128, false, [](float u, float v) {
      return White(
          Cover(std::fabs(glm::length(Vec2(u - 0.5F, v - 0.5F)) - 0.42F) - 0.05F, 1.5F / 128.0F));
    });
  }
  if (name == "roundrect") {
    return Paint(128, 128, false, [](float u, float v) {
      // Measures from an inner square of half side 0.3, then grows it by 0.18, which rounds the
      // corners and puts the sides at 0.48 from the centre.
      const Vec2 q = glm::abs(Vec2(u - 0.5F, v - 0.5F)) - Vec2(0.3F);
      const float d =
          glm::length(glm::max(q, Vec2(0.0F))) + std::min(std::max(q.x, q.y), 0.0F) - 0.18F;
      return White(Cover(d, 1.5F / 128.0F));
    });
  }
  if (name == "arrow_right") return Arrow(0.0F);
  if (name == "arrow_up") return Arrow(kPi * 0.5F);
  if (name == "arrow_left") return Arrow(kPi);
  if (name == "arrow_down") return Arrow(kPi * 1.5F);
  if (name == "pause") {
    return Paint(128, 128, false, [](float u, float v) {
      // Distance to the nearer of two bars, centred at 0.35 and 0.65; the max below cuts them to
      // 0.3 above and below the middle.
      const float bar = std::min(std::fabs(u - 0.35F), std::fabs(u - 0.65F)) - 0.08F;
      const float d = std::max(bar, std::fabs(v - 0.5F) - 0.3F);
      return White(Cover(d, 1.5F / 128.0F));
    });
  }
  if (name == "flip") {
    return Paint(128, 128, false, [](float u, float v) {
      const Vec2 p(u - 0.5F, v - 0.5F);
      const float angle = std::atan2(p.y, p.x);  // the arc leaves a gap at the upper right
      const float ring = std::fabs(glm::length(p) - 0.3F) - 0.055F;
      // Inside the gap the distance becomes 1, far beyond any soft edge, so the ring vanishes
      // there. The head's base is centred on the gap's lower end and its tip points up into it.
      const float arc = (angle > 0.25F && angle < 1.25F) ? 1.0F : ring;
      const Vec2 tip(std::cos(0.25F) * 0.3F, std::sin(0.25F) * 0.3F);
      const float head = TriangleDistance(p, tip + Vec2(0.13F, 0.0F), tip + Vec2(-0.13F, 0.0F),
                                          tip + Vec2(0.0F, 0.16F));
      return White(Cover(std::min(arc, head), 1.5F / 128.0F));
    });
  }
  if (name == "gradient") {
    return Paint(4, 64, false, [](float, float v) { return White(v); });
  }
  if (name == "star") {
    return Paint(128, 128, false, [](float u, float v) {
      const Vec2 p(u - 0.5F, v - 0.5F);
      // The absolute cosine peaks five times a turn. Passing x before y measures the angle from
      // straight up, so one point stands upright; the outline runs from 0.2 between points to 0.46
      // at the tips.
      const float points = std::fabs(std::cos(2.5F * std::atan2(p.x, p.y)));
      return White(
          Cover(glm::length(p) - (0.2F + 0.26F * points * points * points), 1.5F / 128.0F));
    });
  }
  if (name == "waterdrop") return WaterDrop();
  for (std::size_t model = 0; model < kJetSkiLooks.size(); ++model) {
    if (name == kJetSkiIcons[model]) return JetSkiIcon(kJetSkiLooks[model]);
  }
  return {};
}

constexpr std::array<std::string_view, 20> kNames = {
    "white",     "hazard",     "ramp",        "checker",  "stripes",    "circle", "ring",
    "roundrect", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "pause",  "flip",
    "gradient",  "star",       "waterdrop",   "jetski1",  "jetski2",    "jetski3"};

}  // namespace

std::span<const LensDrop> ProceduralTextures::LensDrops() {
  // Built on the first call and kept, so the returned span stays valid afterwards.
  static const std::vector<LensDrop> drops = [] {
    std::vector<LensDrop> built;
    for (int i = 0; i < 45; ++i) {
      const Vec2 centre(Hash2(i, 1), Hash2(i, 2));
      // Drops gather toward the edges of the lens and leave its centre clear.
      const float edge = std::clamp(
          glm::length(Vec2((centre.x - 0.5F) * 1.6F, centre.y - 0.5F)) * 1.8F - 0.35F, 0.0F, 1.0F);
      // Candidates within about 0.19 of the centre are dropped, so the result can hold fewer than
      // 45.
      if (edge <= 0.0F) continue;
      // Multiplying two hashes favours small drops; radii lie between 0.006 and 0.032. The edge
      // value serves as opacity, so drops fade toward the middle.
      built.push_back(LensDrop{centre, 0.006F + 0.026F * Hash2(i, 3) * Hash2(i, 4),
                               1.0F + 1.2F * Hash2(i, 5), edge});
    }
    return built;
  }();
  return drops;
}

// The source picture is not in the result: 4 x 2 gives 2 x 1 and 1 x 1, and a 1 x 1 source gives
// nothing.
std::vector<TextureImage> ProceduralTextures::MipChain(const TextureImage& image) {
  std::vector<TextureImage> levels;
  const TextureImage* above = &image;
  while (above->width > 1 || above->height > 1) {
    const int width = std::max(1, above->width / 2), height = std::max(1, above->height / 2);
    TextureImage level{width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4)),
                       image.repeat};
    // A box filter over the 2 x 2 (or 2 x 1 at an odd edge) texels above.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Once a side is down to one texel, the clamp reads that texel twice, so the divisor stays
        // 4.
        const int x0 = std::min(2 * x, above->width - 1),
                  x1 = std::min(2 * x + 1, above->width - 1);
        const int y0 = std::min(2 * y, above->height - 1),
                  y1 = std::min(2 * y + 1, above->height - 1);
        for (int k = 0; k < 4; ++k) {
          const auto at = [&](int ax, int ay) {
            return static_cast<int>(
                above->rgba[static_cast<std::size_t>((ay * above->width + ax) * 4 + k)]);
          };
          const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
          // Adding 2 rounds to nearest instead of down: a sum of 6 gives 2, not 1.
          level.rgba[static_cast<std::size_t>((y * width + x) * 4 + k)] =
              static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    levels.push_back(std::move(level));
    // Taken again after the push, since growing the vector may move the earlier levels.
    above = &levels.back();
  }
  return levels;
}

std::optional<TextureImage> ProceduralTextures::Build(std::string_view name) {
  // The qualifier reaches the free function above; a plain Build would name this method and
  // recurse.
  TextureImage image = engine::Build(name);
  if (image.rgba.empty()) return std::nullopt;
  return image;
}

std::span<const std::string_view> ProceduralTextures::Names() { return kNames; }

}  // namespace engine
