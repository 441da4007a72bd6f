/*
 * Walks the scene once and sorts its live components by kind into lists of plain pointers that own
 * nothing. Collect calls Clear first, so one queue can be refilled for each frame without
 * leftovers. What it holds is usable only while the scene keeps those components alive.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void RenderQueue::Clear() {
  light = nullptr;
  screenCamera = nullptr;
  textureCameras.clear();
  meshes.clear();
  waters.clear();
  emitters.clear();
  renderTextures.clear();
}

void RenderQueue::Collect(const Scene& scene) {
  Clear();
  scene.ForEachObject([this](GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
      const Component* c = component.get();
      // Tested ahead of the enabled check below; moved after it, switched-off emitters would drop
      // out of the list.
      if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c)) {
        emitters.push_back(emitter);
        continue;
      }
      if (!c->isActiveAndEnabled()) continue;
      if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
        (mesh->mesh == "water" ? waters : meshes).push_back(mesh);
      } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
        if (!camera->showing()) continue;
        if (!camera->targetTexture.empty()) {
          textureCameras.push_back(camera);
        } else if (screenCamera == nullptr || camera->depth >= screenCamera->depth) {
          screenCamera = camera;
        }
      } else if (const auto* sun = dynamic_cast<const Light*>(c)) {
        if (light == nullptr) light = sun;
      } else if (const auto* texture = dynamic_cast<const RenderTexture*>(c)) {
        renderTextures.push_back(texture);
      }
    }
  });
  // Stable, so cameras of equal depth keep the order of the walk.
  std::stable_sort(textureCameras.begin(), textureCameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace engine
