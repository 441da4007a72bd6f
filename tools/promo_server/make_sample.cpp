// Writes the sample promotion folder: a settings file listing four packages (this game's own
// among them) and an icon for each, drawn here, for both the 3D and the "2D/" folder.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSize = 128;

// Channels run from 0 to 1 and become bytes only in DrawIcon.
struct Rgb {
  float r, g, b;
};

enum class Shape { Wave, Sail, Fish, Star };

// The two colours are the ends of the vertical background gradient, and the shape is drawn over it
// in white.
struct Package {
  const char* id;
  Rgb top;
  Rgb bottom;
  Shape shape;
};

// This game's own package comes second, so the rotation has to skip it.
constexpr std::array kPackages = {
    Package{"com.wavecrest.harbourdash", {0.98F, 0.62F, 0.18F}, {0.85F, 0.22F, 0.12F}, Shape::Sail},
    Package{
        "com.wavecrest.jetskistunts", {0.20F, 0.70F, 0.95F}, {0.05F, 0.25F, 0.60F}, Shape::Wave},
    Package{"com.wavecrest.reefdiver", {0.30F, 0.90F, 0.65F}, {0.05F, 0.45F, 0.45F}, Shape::Fish},
    Package{"com.wavecrest.stormsail", {0.65F, 0.45F, 0.95F}, {0.20F, 0.10F, 0.45F}, Shape::Star},
};

// Coverage of the shape at a point in -1..1 (y up), softened at the edge.
float Coverage(Shape shape, float x, float y) {
  // Distances are negative inside a shape. The edge itself gives 0.5, and full or no coverage is
  // reached 0.0125 to either side, a ramp about 1.6 pixels wide on a 128 pixel icon. Taking the
  // max of several distances keeps only the area where all of them are inside.
  const auto soft = [](float distance) { return std::clamp(0.5F - distance * 40.0F, 0.0F, 1.0F); };
  switch (shape) {
    case Shape::Wave: {
      // The crest moves between -0.20 and 0.10. The water fills everything from there down to
      // -0.55.
      const float crest = 0.15F * std::sin(x * 5.0F) - 0.05F;
      return soft(std::max(y - crest, -0.55F - y));
    }
    case Shape::Sail: {
      // A triangle sail over a hull.
      const float sail = std::max({-x - 0.05F, x + (y - 0.6F) * 0.55F, -0.2F - y});
      // The hull lies between y -0.5 and -0.3 and narrows downwards: its half width is 0.58 at the
      // top and 0.46 at the bottom.
      const float hull = std::max({std::abs(x) - 0.55F + (-0.35F - y) * 0.6F, y + 0.3F, -0.5F - y});
      return std::max(soft(sail), soft(hull));
    }
    case Shape::Fish: {
      // This ellipse value grows faster than real distance, so it is scaled by 0.4 below to keep
      // the edge about as soft as the others.
      const float body = std::hypot(x / 0.55F, y / 0.32F) - 1.0F;
      const float tail = std::max({x - 0.8F, 0.45F - x, std::abs(y) - (x - 0.45F)});
      const float eye = std::hypot(x + 0.28F, y - 0.08F) - 0.07F;
      // Max joins body and tail. Min with the inverted eye then cuts a round hole of radius 0.07,
      // through which the background shows.
      return std::min(std::max(soft(body * 0.4F), soft(tail)), 1.0F - soft(eye));
    }
    case Shape::Star: {
      const float angle = std::atan2(y, x);
      // The radius peaks at 0.60 five times round the circle, starting on the positive x axis, and
      // drops to 0.16 between the points.
      const float radius = 0.38F + 0.22F * std::cos(5.0F * angle);
      return soft(std::hypot(x, y) - radius);
    }
  }
  return 0.0F;
}

std::vector<std::uint8_t> DrawIcon(const Package& package) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int row = 0; row < kSize; ++row) {
    // Dividing by kSize - 1 makes the last row reach exactly 1, so both gradient colours appear in
    // full.
    const float t = static_cast<float>(row) / (kSize - 1);
    const Rgb back{package.top.r + (package.bottom.r - package.top.r) * t,
                   package.top.g + (package.bottom.g - package.top.g) * t,
                   package.top.b + (package.bottom.b - package.top.b) * t};
    for (int column = 0; column < kSize; ++column) {
      // Samples at pixel centres, so column 0 maps to about -0.996 and column 127 to 0.996. The y
      // line below also flips the axis, as rows count downwards.
      const float x = (static_cast<float>(column) + 0.5F) / kSize * 2.0F - 1.0F;
      const float y = 1.0F - (static_cast<float>(row) + 0.5F) / kSize * 2.0F;
      const float ink = Coverage(package.shape, x, y);
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * kSize + column) * 4];
      const auto mix = [ink](float base) {
        // Blends towards white by the coverage: a base of 0.2 with ink 0.5 gives 0.6, stored as
        // 153.
        return static_cast<std::uint8_t>(std::lround((base + (1.0F - base) * ink) * 255.0F));
      };
      pixel[0] = mix(back.r);
      pixel[1] = mix(back.g);
      pixel[2] = mix(back.b);
      pixel[3] = 255;
    }
  }
  return rgba;
}

bool WriteFolder(const fs::path& folder) {
  fs::create_directories(folder / "Settings");
  fs::create_directories(folder / "icons");
  // Binary mode keeps the line endings written below exactly as CRLF on every platform.
  std::ofstream settings(folder / "Settings" / "crossPromo.txt", std::ios::binary);
  for (const Package& package : kPackages) settings << package.id << "\r\n";
  // Also catches a file that could not be opened, since writes to such a stream leave it failed.
  if (!settings) return false;
  for (const Package& package : kPackages) {
    // The icon is named after the package id, so each line of the settings file leads to its
    // picture.
    const fs::path icon = folder / "icons" / (std::string(package.id) + ".png");
    if (!engine::PngFile::Write(icon, kSize, kSize, DrawIcon(package))) return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: make_promo_sample FOLDER\n";
    return 2;
  }
  const fs::path root(argv[1]);
  // Both folders get the same content. The first failure ends the program, leaving what was
  // already written in place.
  for (const fs::path& folder :
       {root / "crosspromo" / "Android", root / "crosspromo" / "2D" / "Android"}) {
    if (!WriteFolder(folder)) {
      std::cerr << "make_promo_sample: cannot write " << folder << "\n";
      return 1;
    }
  }
  std::cout << "Wrote the sample promotions to " << root << "\n";
  return 0;
}
