#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

// The meshes the game is drawn with, built in code when asked for (nothing is kept: the renderer
// keeps its GPU copy). Every vertex colour is
// multiplied by the material colour except on markings (hazard stripes, white bands, lamps),
// which keep their own; so a prop's body takes the colour the scene gives it.
// Unit primitives, centred on the origin and sized 1 so that the object's scale sizes them:
//   "box", "sphere" (diameter 1), "cylinder" and "cone" (diameter 1, height 1, along Y),
//   "plane" (1 x 1 on XZ, facing up), "island" (diameter 1, 0.35 high, beach at 0).
// Props in metres, the origin at the water line:
//   "ramp" (6 wide, 14 long, rising from -0.6 to 3.4 toward +Z, rails along its edges),
//   "rock" (about 2 across),
//   "barrel" (1.1 across, -0.4 to 1.1, ribbed, hazard-striped), "buoy" (a ball half under
//   water, a cone to 1.2 and a lamp on top),
//   "checkpoint" (a gate 15 wide and 9 high with beams of light 45 up),
//   "jetski1", "jetski2", "jetski3" (about 3.4 long, bow toward +Z, with their riders).
// "shadow" is the soft patch the renderer lays on the water under jet skis, barrels, buoys and
// rocks (a unit disc on XZ).
// "water" is the ocean grid the renderer lays to the horizon around the camera; "water_medium"
// and "water_coarse" are the same ocean in fewer triangles, for small and top-down views.
// Build may be called from any thread (the renderer's assets are built on a worker).
class MeshLibrary {
 public:
  // nullopt for an unknown name.
  static std::optional<MeshData> Build(std::string_view name);
  static std::span<const std::string_view> Names();
};

// Recipes, one per mesh name.
namespace meshes {
MeshData Box();
MeshData Sphere();
MeshData Cylinder();
MeshData Cone();
MeshData Plane();
MeshData Ramp();
MeshData Rock();
MeshData Island();
MeshData Barrel();
MeshData Buoy();
MeshData Checkpoint();
MeshData JetSki(int model);
MeshData Water(int rings, int segments);
MeshData Shadow();
}  // namespace meshes

}  // namespace engine
