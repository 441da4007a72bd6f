#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GatesAhead.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class GameController;

// Keeps the next gate in the player's sight: a HUD element over the gate's centre on the screen
// turns see-through until the gate has moved off it, and while the gate is off the screen (or
// behind the camera) an arrow at the screen's edge points the way to it, slid along the edge
// past the HUD's opaque elements so it never reads as part of one.
class NextGateGuide : public engine::Component {
  ENGINE_COMPONENT(NextGateGuide)
 public:
  GameController* gc = nullptr;
  engine::Camera* view = nullptr;
  // The HUD elements that may cover a gate; each gets a canvas group to fade it by.
  std::vector<engine::GameObject*> covers;
  engine::GameObject* edgeArrow = nullptr;
  float seeThroughAlpha = 0.2F;
  float coverMargin = 24.0F;  // canvas units round a cover that already count as over the gate
  float edgeInset = 44.0F;    // the arrow's centre from the screen's edge
  float fadeBackPerSecond = 3.0F;
  float opaqueAlpha = 0.5F;     // a cover drawn at least this opaque keeps the arrow off it
  float arrowClearance = 8.0F;  // canvas units between the arrow and such a cover

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  // A world point on the canvas (canvas units, origin bottom-left).
  struct Projection {
    engine::Vec2 canvas{0.0F};
    bool inFront = false;  // ahead of the camera
    bool inView = false;   // ahead and inside the screen
  };
  static Projection Project(const engine::Camera& camera, engine::Vec3 world,
                            engine::Vec2 canvasSize);

 private:
  struct Cover {
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    const engine::Image* image = nullptr;
  };
  void FadeCovers(const Projection* gate);
  void PointTo(const Projection& gate, engine::Vec2 canvasSize);
  // The arrow's centre (canvas units) moved along one axis to the nearest place in [lo, hi]
  // clear of the opaque covers; false when the whole stretch is covered.
  bool SlideClear(engine::Vec2& at, int axis, float lo, float hi) const;
  bool Clear(engine::Vec2 at) const;
  bool Opaque(const Cover& cover) const;
  engine::RectTransform::Rect Keepout(const Cover& cover) const;

  GatesAhead gates_;
  std::vector<Cover> covers_;
  engine::RectTransform* arrowRect_ = nullptr;
  engine::Image* arrowImage_ = nullptr;
};

}  // namespace game
