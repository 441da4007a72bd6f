#include "game/jetski/OffsetTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void OffsetTexture::Awake() { renderer_ = gameObject().GetComponent<engine::MeshRenderer>(); }

void OffsetTexture::Update() {
  if (renderer_ == nullptr) return;
  // The raw offset, not its fraction: the texture repeats, so drawing shows only the fraction.
  const double t = time().time;
  renderer_->material.mainTextureOffset = {static_cast<float>(-offsetX * t),
                                           static_cast<float>(-offsetY * t)};
}

}  // namespace game
