#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Checkpoint;
class GameController;

// Draws what the player steers by over the minimap picture: the player as an arrow at the
// centre (the map turns with the heading, so it always points up), the next checkpoint as a
// bright marker, or as an arrow on the rim while it is off the map, later checkpoints dimmer,
// rivals as coloured dots, and ramps and barrels as small icons. Sits on the map's UI image and
// builds its markers as children of it for the current level.
class MiniMapMarkers : public engine::Component {
  ENGINE_COMPONENT(MiniMapMarkers)
 public:
  engine::Camera* mapCamera = nullptr;
  GameController* gc = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("mapCamera", mapCamera);
    v.Visit("gc", gc);
  }
  void Start() override;
  void LateUpdate() override;

  // Where a world position shows on the map, in canvas units from the map's centre.
  engine::Vec2 MapPosition(engine::Vec3 world) const;

 private:
  struct Marker {
    engine::Transform* tracked = nullptr;
    engine::RectTransform* rect = nullptr;
  };
  struct MapFrame {
    engine::Vec3 origin;
    engine::Vec2 across, ahead;
    float scale;
    engine::Vec2 At(engine::Vec3 world) const;
  };
  struct Look {
    const char* sprite;
    engine::Color color;
    float size;
  };

  engine::RectTransform& AddMarker(const char* name, const Look& look);
  void Track(std::vector<Marker>& into, engine::Transform& tracked, const Look& look);
  void TrackLevel();
  MapFrame Frame() const;
  void ShowOnMap(const MapFrame& frame, const Marker& marker, bool show) const;
  void PlaceCheckpoints(const MapFrame& frame);
  void PlaceNextCheckpoint(engine::Vec2 at);

  float radius_ = 0.0F;
  std::vector<Checkpoint*> chain_;
  std::vector<Marker> checkpoints_;  // same order as chain_
  std::vector<Marker> others_;       // ramps, barrels, rivals
  engine::RectTransform* nextMarker_ = nullptr;
  engine::RectTransform* edgeArrow_ = nullptr;
  engine::Image* edgeArrowImage_ = nullptr;
};

}  // namespace game
