/*
 * Builds all the minimap markers once at the start, as child UI objects of the map image, and then
 * moves or hides them in each LateUpdate. A world position is taken relative to the map camera,
 * projected on the camera's flattened right and up axes, and scaled to canvas units. The chain and
 * its dim dots share one index, so the first checkpoint not yet taken can give up its dot for the
 * bright marker or the rim arrow. The level must be current before Start runs, because it is
 * searched there and not again.
 */
#include "game/camera/MiniMapMarkers.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Markers keep clear of the rim; the edge arrow sits just inside it.
constexpr float kRimMargin = 6.0F;
constexpr float kEdgeArrowInset = 12.0F;

constexpr Color kBright{1.0F, 0.88F, 0.1F, 1.0F};
constexpr Color kDim{1.0F, 0.88F, 0.1F, 0.4F};
constexpr std::array<Color, 3> kRivalColours = {
    Color(0.2F, 1.0F, 1.0F, 1.0F), Color(1.0F, 0.35F, 1.0F, 1.0F), Color(0.6F, 1.0F, 0.2F, 1.0F)};

// Drops the height and keeps the direction. A nearly vertical vector has no heading left, so it
// falls back to straight along Z instead of dividing by almost nothing.
Vec2 Flat(Vec3 v) {
  const Vec2 flat(v.x, v.z);
  const float length = glm::length(flat);
  return length > 1e-5F ? flat / length : Vec2(0.0F, 1.0F);
}

}  // namespace

void MiniMapMarkers::Start() {
  radius_ = gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x * 0.5F;
  TrackLevel();
  edgeArrow_ = &AddMarker("EdgeArrow", {"arrow_up", kBright, 20.0F});
  edgeArrowImage_ = edgeArrow_->gameObject().GetComponent<engine::Image>();
  nextMarker_ = &AddMarker("NextCheckpoint", {"circle", kBright, 16.0F});
  AddMarker("Player", {"arrow_up", Color(1.0F), 26.0F});
}

// Drawn in the order made: icons first, the next checkpoint and the player on top.
void MiniMapMarkers::TrackLevel() {
  const LevelManager& level = *gc->CurrentLevel();
  // Following the links gives race order whatever the order of the level's children. The walk ends
  // at an empty link or at an object without a Checkpoint, so the links must not form a loop.
  for (engine::GameObject* at = level.gameObject().FindChild("CheckPoint_1"); at != nullptr;) {
    auto* checkpoint = at->GetComponent<Checkpoint>();
    if (checkpoint == nullptr) break;
    chain_.push_back(checkpoint);
    at = checkpoint->NextCheckPoint;
  }
  int rivals = 0;
  for (const auto& child : level.gameObject().children()) {
    if (child->CompareTag("Ramp")) {
      Track(others_, child->transform(), {"", Color(1.0F, 0.55F, 0.15F, 1.0F), 12.0F});
    } else if (child->CompareTag("Explosion")) {
      Track(others_, child->transform(), {"circle", Color(0.95F, 0.1F, 0.05F, 1.0F), 11.0F});
    }
  }
  for (Checkpoint* checkpoint : chain_) {
    Track(checkpoints_, checkpoint->transform(), {"circle", kDim, 10.0F});
  }
  if (engine::GameObject* group = level.gameObject().FindChild("Rivals")) {
    for (const auto& rival : group->children()) {
      // The colours repeat after the third rival: the fourth has index 3, and 3 % 3 gives the
      // first colour again.
      const Color colour = kRivalColours[static_cast<std::size_t>(rivals++) % kRivalColours.size()];
      Track(others_, rival->transform(), {"circle", colour, 11.0F});
    }
  }
}

engine::RectTransform& MiniMapMarkers::AddMarker(const char* name, const Look& look) {
  engine::GameObject& object = scene().CreateObject(name, &gameObject());
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = Vec2(look.size);
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = look.sprite;
  image.color = look.color;
  return rect;
}

void MiniMapMarkers::Track(std::vector<Marker>& into, engine::Transform& tracked,
                           const Look& look) {
  // Both pointers are kept for later frames, so the tracked object must outlive its marker;
  // switching it off only hides the icon.
  into.push_back({&tracked, &AddMarker(tracked.gameObject().name().c_str(), look)});
}

// The map camera's view of the water, taken once a frame for all the markers.
MiniMapMarkers::MapFrame MiniMapMarkers::Frame() const {
  const engine::Transform& view = mapCamera->transform();
  return {view.position(), Flat(view.right()), Flat(view.up()),
          radius_ / mapCamera->orthographicSize};
}

// With a radius of 100 and an orthographicSize of 50 the scale is 2, so a point 10 units ahead of
// the camera lands 20 canvas units above the centre.
Vec2 MiniMapMarkers::MapFrame::At(Vec3 world) const {
  const Vec3 d = world - origin;
  return Vec2(glm::dot(Vec2(d.x, d.z), across), glm::dot(Vec2(d.x, d.z), ahead)) * scale;
}

Vec2 MiniMapMarkers::MapPosition(Vec3 world) const { return Frame().At(world); }

void MiniMapMarkers::ShowOnMap(const MapFrame& frame, const Marker& marker, bool show) const {
  const Vec2 at = frame.At(marker.tracked->position());
  const bool inside = show && glm::length(at) <= radius_ - kRimMargin;
  marker.rect->gameObject().SetActive(inside);
  if (inside) marker.rect->anchoredPosition = at;
}

void MiniMapMarkers::LateUpdate() {
  if (mapCamera == nullptr) return;
  const MapFrame frame = Frame();
  for (const Marker& marker : others_) {
    // A barrel that has been hit is switched off, and its icon goes with it.
    ShowOnMap(frame, marker, marker.tracked->gameObject().activeInHierarchy());
  }
  PlaceCheckpoints(frame);
}

void MiniMapMarkers::PlaceCheckpoints(const MapFrame& frame) {
  bool nextFound = false;
  for (std::size_t i = 0; i < chain_.size(); ++i) {
    // With the first checkpoint taken and two left, the second is next and loses its dim dot,
    // while the third keeps its own.
    const bool next = !nextFound && !chain_[i]->isTaken;
    ShowOnMap(frame, checkpoints_[i], !chain_[i]->isTaken && !next);
    if (next) PlaceNextCheckpoint(frame.At(chain_[i]->transform().position()));
    nextFound = nextFound || next;
  }
  if (!nextFound) {
    nextMarker_->gameObject().SetActive(false);
    edgeArrow_->gameObject().SetActive(false);
  }
}

// Off the map, an arrow on the rim points the way to it.
void MiniMapMarkers::PlaceNextCheckpoint(Vec2 at) {
  const float distance = glm::length(at);
  const bool inside = distance <= radius_ - kRimMargin;
  nextMarker_->gameObject().SetActive(inside);
  edgeArrow_->gameObject().SetActive(!inside);
  if (inside) {
    nextMarker_->anchoredPosition = at;
    return;
  }
  const Vec2 way = at / distance;
  edgeArrow_->anchoredPosition = way * (radius_ - kEdgeArrowInset);
  // The arrow picture points up when unturned, hence the quarter turn: a target to the right has
  // angle 0 and needs -90 degrees.
  edgeArrowImage_->rotation = glm::degrees(std::atan2(way.y, way.x)) - 90.0F;
}

}  // namespace game
