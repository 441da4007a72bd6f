#include "engine/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>();
  registry.Register<FollowCameraRig>();
  registry.Register<MeshRenderer>();
  registry.Register<ParticleEmitter>();
  registry.Register<RectTransform>();
  registry.Register<Text>();
  registry.Register<Image>();
  registry.Register<Button>();
  registry.Register<PanelAnimation>();
}

}  // namespace engine
