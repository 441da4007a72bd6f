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
  v.Visit("opaqueAlpha", opaqueAlpha);
  v.Visit("arrowClearance", arrowClearance);
}

void NextGateGuide::Start() {
  gates_ = GatesAhead(*gc->CurrentLevel());
  for (engine::GameObject* cover : covers) {
    auto* rect = cover->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    auto* group = cover->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &cover->AddComponent<engine::CanvasGroup>();
    covers_.push_back({rect, group, cover->GetComponent<engine::Image>()});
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
  // Covers are mostly siblings: their parent is laid out once for a run of them.
  const engine::RectTransform* laidOut = nullptr;
  engine::RectTransform::Rect parentArea;
  for (const Cover& cover : covers_) {
    if (gate == nullptr) {
      cover.group->alpha = std::min(1.0F, cover.group->alpha + back);
      continue;
    }
    const engine::RectTransform* parent = cover.rect->ParentRectTransform();
    if (parent == nullptr) {
      parentArea = cover.rect->ParentCanvasRect();
    } else if (parent != laidOut) {
      parentArea = parent->CanvasRect();
    }
    laidOut = parent;
    engine::RectTransform::Rect area = cover.rect->RectWithin(parentArea);
    area.x -= coverMargin;
    area.y -= coverMargin;
    area.width += 2.0F * coverMargin;
    area.height += 2.0F * coverMargin;
    const bool over = area.Contains(gate->canvas);
    cover.group->alpha = over ? seeThroughAlpha : std::min(1.0F, cover.group->alpha + back);
  }
}

// The arrow rides on a frame just inside the screen's edge, on the line from the screen's
// centre toward the gate, and points along it. Where an opaque HUD element sits on that spot
// the arrow slides along the frame past it; where one spans the whole side (the top bar) it
// steps inward past that element first.
void NextGateGuide::PointTo(const Projection& gate, Vec2 canvasSize) {
  const Vec2 centre = canvasSize * 0.5F;
  Vec2 way = gate.canvas - centre;
  if (glm::length(way) < 1e-3F) way = Vec2(0.0F, -1.0F);  // straight behind: turn round
  const Vec2 reach = centre - Vec2(edgeInset);
  const float alongX = reach.x / std::max(std::abs(way.x), 1e-4F);
  const float alongY = reach.y / std::max(std::abs(way.y), 1e-4F);
  Vec2 at = centre + way * std::min(alongX, alongY);
  const int slide = alongX <= alongY ? 1 : 0;  // on a left or right side it slides up and down
  const int across = 1 - slide;
  const float lo = edgeInset;
  const float hi = canvasSize[slide] - edgeInset;
  if (!SlideClear(at, slide, lo, hi)) {
    const float inward = at[across] < centre[across] ? 1.0F : -1.0F;
    for (const Cover& cover : covers_) {
      const engine::RectTransform::Rect keep = Keepout(cover);
      if (!Opaque(cover) || !keep.Contains(at)) continue;
      const float low = across == 0 ? keep.x : keep.y;
      const float size = across == 0 ? keep.width : keep.height;
      at[across] = inward > 0.0F ? low + size + 0.5F : low - 0.5F;
    }
    SlideClear(at, slide, lo, hi);
  }
  arrowRect_->anchoredPosition = at - centre;
  if (arrowImage_ != nullptr) {
    arrowImage_->rotation = glm::degrees(std::atan2(way.y, way.x)) - 90.0F;
  }
}

bool NextGateGuide::Opaque(const Cover& cover) const {
  return cover.image != nullptr && cover.image->color.w >= opaqueAlpha &&
         cover.rect->gameObject().activeInHierarchy();
}

// A cover's rectangle grown by half the arrow and the clearance: the arrow's centre stays out.
engine::RectTransform::Rect NextGateGuide::Keepout(const Cover& cover) const {
  engine::RectTransform::Rect area = cover.rect->CanvasRect();
  const Vec2 half = arrowRect_->sizeDelta * 0.5F + Vec2(arrowClearance);
  area.x -= half.x;
  area.y -= half.y;
  area.width += 2.0F * half.x;
  area.height += 2.0F * half.y;
  return area;
}

bool NextGateGuide::Clear(Vec2 at) const {
  return std::none_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
    return Opaque(cover) && Keepout(cover).Contains(at);
  });
}

bool NextGateGuide::SlideClear(Vec2& at, int axis, float lo, float hi) const {
  if (Clear(at)) return true;
  // The nearest clear place lies just past one end of some cover's keep-out along the axis.
  float best = 0.0F;
  float bestMiss = -1.0F;
  for (const Cover& cover : covers_) {
    if (!Opaque(cover)) continue;
    const engine::RectTransform::Rect keep = Keepout(cover);
    const float start = axis == 0 ? keep.x : keep.y;
    const float size = axis == 0 ? keep.width : keep.height;
    for (const float end : {start - 0.5F, start + size + 0.5F}) {
      if (end < lo || end > hi) continue;
      Vec2 there = at;
      there[axis] = end;
      const float miss = std::abs(end - at[axis]);
      if (Clear(there) && (bestMiss < 0.0F || miss < bestMiss)) {
        best = end;
        bestMiss = miss;
      }
    }
  }
  if (bestMiss < 0.0F) return false;
  at[axis] = best;
  return true;
}

}  // namespace game
