#include "game/ui/NextGateGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void NextGateGuide::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("view", view, engine::Required);
  v.Visit("covers", covers);
  v.Visit("edgeArrow", edgeArrow, engine::Required);
  v.Visit("seeThroughAlpha", seeThroughAlpha);
  v.Visit("coverMargin", coverMargin);
  v.Visit("edgeInset", edgeInset);
  v.Visit("fadeBackPerSecond", fadeBackPerSecond);
}

void NextGateGuide::Start() {
  gates_ = GatesAhead(*gc->CurrentLevel());
  for (engine::GameObject* cover : covers) {
    auto* rect = cover->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    auto* group = cover->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &cover->AddComponent<engine::CanvasGroup>();
    covers_.push_back({rect, group});
  }
  arrowRect_ = edgeArrow->GetComponent<engine::RectTransform>();
  arrowImage_ = edgeArrow->GetComponent<engine::Image>();
}

NextGateGuide::Projection NextGateGuide::Project(const engine::Camera& camera, Vec3 world,
                                                 Vec2 canvasSize) {
  const float aspect = canvasSize.x / std::max(canvasSize.y, 1.0F);
  const glm::vec4 clip =
      camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1.0F);
  Projection p;
  p.inFront = clip.w > 1e-4F;
  // Behind the camera a division by w would mirror the point; by its size it keeps its side.
  const float w = std::max(std::abs(clip.w), 1e-4F);
  const Vec2 ndc = Vec2(clip.x, clip.y) / w;
  p.canvas = (ndc * 0.5F + 0.5F) * canvasSize;
  p.inView = p.inFront && std::abs(ndc.x) <= 1.0F && std::abs(ndc.y) <= 1.0F;
  return p;
}

void NextGateGuide::LateUpdate() {
  const Checkpoint* gate = gates_.Gate();
  if (gate == nullptr || !view->showing()) {
    FadeCovers(nullptr);
    edgeArrow->SetActive(false);
    return;
  }
  const engine::Platform& screen = engine().platform();
  const Vec2 canvas = engine::RectTransform::CanvasSize(static_cast<float>(screen.ScreenWidth()),
                                                        static_cast<float>(screen.ScreenHeight()));
  const Projection at = Project(*view, GatesAhead::Centre(*gate), canvas);
  FadeCovers(at.inView ? &at : nullptr);
  edgeArrow->SetActive(!at.inView);
  if (!at.inView) PointTo(at, canvas);
}

// Over the gate a cover goes see-through at once, so the gate never hides behind it even for a
// frame; off it, the cover comes back gently.
void NextGateGuide::FadeCovers(const Projection* gate) {
  const float back = fadeBackPerSecond * time().unscaledDeltaTime;
  for (const Cover& cover : covers_) {
    if (gate == nullptr) {
      cover.group->alpha = std::min(1.0F, cover.group->alpha + back);
      continue;
    }
    engine::RectTransform::Rect area = cover.rect->CanvasRect();
    area.x -= coverMargin;
    area.y -= coverMargin;
    area.width += 2.0F * coverMargin;
    area.height += 2.0F * coverMargin;
    const bool over = area.Contains(gate->canvas);
    cover.group->alpha = over ? seeThroughAlpha : std::min(1.0F, cover.group->alpha + back);
  }
}

// The arrow rides on a frame just inside the screen's edge, on the line from the screen's
// centre toward the gate, and points along it.
void NextGateGuide::PointTo(const Projection& gate, Vec2 canvasSize) {
  const Vec2 centre = canvasSize * 0.5F;
  Vec2 way = gate.canvas - centre;
  if (glm::length(way) < 1e-3F) way = Vec2(0.0F, -1.0F);  // straight behind: turn round
  const Vec2 reach = centre - Vec2(edgeInset);
  const float stretch = std::min(reach.x / std::max(std::abs(way.x), 1e-4F),
                                 reach.y / std::max(std::abs(way.y), 1e-4F));
  arrowRect_->anchoredPosition = way * stretch;
  if (arrowImage_ != nullptr) {
    arrowImage_->rotation = glm::degrees(std::atan2(way.y, way.x)) - 90.0F;
  }
}

}  // namespace game
