#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameController;

// Tells the player how to fly the level's stunts with the jet ski in use and the controls in
// hand, and stops once they are done: a line under the task hint while stunts are left, a line
// in the brief, and the key on the flip button (hidden on a touch screen, where the button is
// the control).
class StuntHelp : public engine::Component {
  ENGINE_COMPONENT(StuntHelp)
 public:
  GameController* gc = nullptr;
  engine::Text* hint = nullptr;
  engine::Text* brief = nullptr;
  engine::GameObject* flipKey = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void LateUpdate() override;

  // What the live hint rests on.
  struct Situation {
    int stuntsLeft = 0;
    bool flipButton = false;  // the jet ski shows the flip button
    bool pitches = false;     // the jet ski pitches under the steering in the air
    bool touch = false;       // the player is on a touch screen
    bool lastGateNext = false;
    bool operator==(const Situation&) const = default;
  };
  // Empty once no stunt is left.
  static std::string Hint(const Situation& s);
  // The brief's line on how a flip is done with this jet ski; empty when the level has none.
  static std::string BriefLine(int stuntTotal, bool flipButton, bool pitches);

 private:
  Situation Now() const;

  Situation shown_;
  bool started_ = false;
  bool briefWritten_ = false;
};

}  // namespace game
