/*
 * Writes its layer's settings into the world's layer matrix on waking, so that the layer meets its
 * partner alone; an invalid layer leaves the matrix unchanged.
 */
#include "engine/physics/ExclusiveLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void ExclusiveLayer::Awake() {
  if (!LayerMatrix::Valid(layer) || !LayerMatrix::Valid(partner)) {
    Log::Error("ExclusiveLayer: layers must be 0 to 31");
    return;
  }
  for (int other = 0; other < LayerMatrix::kLayers; ++other) {
    engine().physics().SetLayersCollide(layer, other, other == partner);
  }
}

}  // namespace engine
