/*
 * Adds the engine's own component types to a registry the caller passes in, and keeps no state
 * itself. The race benchmarks call it on a new engine before loading a scene, then add the game's
 * types through RegisterGameComponents.
 */
#include "engine/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneSwitch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/ExclusiveLayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/FreeLookCameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InteractableLook.h"
#include "engine/ui/OnScreenAxisControl.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"

namespace engine {

// A new engine component needs its include above and a line here; ENGINE_COMPONENT in the class
// does not replace that, as AudioSource has both.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<ExclusiveLayer>();
  registry.Register<SceneSwitch>();
  // This type describes itself by name: clip, volume, loop and playOnAwake as fields, Play and
  // Stop as operations.
  registry.Register<AudioSource>();
  registry.Register<FollowCameraRig>();
  registry.Register<CameraShake>();
  // Has no include under its own name; its declaration comes in through one of the headers above.
  registry.Register<ShakeOnEnable>();
  registry.Register<FreeLookCameraRig>();
  registry.Register<Camera>();
  registry.Register<RenderTexture>();
  registry.Register<Light>();
  registry.Register<MeshRenderer>();
  registry.Register<ParticleEmitter>();
  registry.Register<RectTransform>();
  registry.Register<Text>();
  registry.Register<Image>();
  registry.Register<Button>();
  registry.Register<CanvasGroup>();
  registry.Register<FocusNavigator>();
  registry.Register<InteractableLook>();
  registry.Register<PanelAnimation>();
  registry.Register<OnScreenAxisControl>();
  registry.Register<TouchOnly>();
  registry.Register<Rigidbody>();
  // Each collider shape is an entry of its own; no common collider type is registered.
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<ConvexHullCollider>();
}

}  // namespace engine
