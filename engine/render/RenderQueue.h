#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderTexture;
class Scene;

// What one frame draws, gathered in a single walk over the scene's active objects.
struct RenderQueue {
  const Light* light = nullptr;                  // the first live one
  const Camera* screenCamera = nullptr;          // the showing camera of highest depth
  std::vector<const Camera*> textureCameras;     // showing cameras with a target texture
  std::vector<const MeshRenderer*> meshes;       // live, not water
  std::vector<const MeshRenderer*> waters;       // live, mesh "water"
  std::vector<const ParticleEmitter*> emitters;  // on active objects, switched on or not
  std::vector<const RenderTexture*> renderTextures;

  void Collect(const Scene& scene);
  void Clear();
};

}  // namespace engine
