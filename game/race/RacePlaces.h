#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/jetski/JetSkiController.h"

namespace engine {
class Text;
}

namespace game {

class GameController;

// The player's place among the jet skis of a race with rivals, from how far along the course
// each is ("POS 2/4" on the HUD, kept up as places change), and the finishing order on the level
// complete panel: those who took the last gate in the order they did, then the rest by how far
// they got. Places are shown only; the race is won by the rules of the course as ever.
class RacePlaces : public engine::Component {
  ENGINE_COMPONENT(RacePlaces)
 public:
  GameController* gc = nullptr;
  engine::Text* position = nullptr;
  engine::Text* finishOrder = nullptr;
  engine::GameObject* finishCard = nullptr;  // holds the order; shown once it is written

  void DescribeFields(engine::FieldVisitor& v) override;
  void LateUpdate() override;

  using Progress = JetSkiController::CourseProgress;
  // Further along: more checkpoints passed, or as many and nearer the next one.
  static bool Ahead(const Progress& a, const Progress& b);
  static std::string PositionText(int place, int field);
  // "YOU" for the player, "RIVAL 2" for the object "Rival2".
  static std::string RacerName(const JetSkiController& racer);

 private:
  void NoteFinishers(int checkpointTotal);
  int PlayerPlace() const;
  void WriteFinishOrder();

  std::vector<const JetSkiController*> finished_;  // in the order they took the last gate
  int shownPlace_ = 0;
  int shownField_ = 0;
  bool orderWritten_ = false;
};

}  // namespace game
