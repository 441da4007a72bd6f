/*
 * Turns the level's stunt counts and the jet ski's abilities into help texts. Each LateUpdate
 * takes a snapshot through Now, adds one line to the brief a single time, and rewrites the live
 * hint only when the snapshot differs from the last one shown. Hint and BriefLine work from their
 * arguments alone.
 */
#include "game/ui/StuntHelp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {

void StuntHelp::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("hint", hint, engine::Required);
  v.Visit("brief", brief, engine::Required);
  v.Visit("flipKey", flipKey);
}

std::string StuntHelp::Hint(const Situation& s) {
  if (s.stuntsLeft <= 0) return "";
  std::string line =
      s.stuntsLeft == 1 ? "1 stunt to go" : std::to_string(s.stuntsLeft) + " stunts to go";
  if (s.lastGateNext) line += " before the last gate";
  line += ": ";
  // Pitching is tested first, so a jet ski that also has the flip button gets the steering hint.
  // With 2 stunts left, the last gate next and only the button, on a keyboard: "2 stunts to go
  // before the last gate: full throttle off a ramp, press SPACE in the air".
  if (s.pitches) {
    line += s.touch ? "off a ramp, hold < or > to pitch a full flip, land level"
                    : "off a ramp, hold LEFT or RIGHT to pitch a full flip, land level";
  } else if (s.flipButton) {
    line += s.touch ? "full throttle off a ramp, tap FLIP in the air"
                    : "full throttle off a ramp, press SPACE in the air";
  } else {
    line += "this jet ski cannot flip; jet skis 2 and 3 can";
  }
  return line;
}

std::string StuntHelp::BriefLine(int stuntTotal, bool flipButton, bool pitches) {
  if (stuntTotal <= 0) return "";
  if (pitches) {
    return "Flip: hold LEFT or RIGHT in the air to pitch round, land level; SPACE flips too.";
  }
  if (flipButton) return "Flip: press SPACE (pad X) or tap FLIP while in the air.";
  return "This jet ski cannot flip: jet skis 2 and 3 can.";
}

StuntHelp::Situation StuntHelp::Now() const {
  const LevelManager& level = *gc->CurrentLevel();
  const JetSkiController& jetSki = *gc->CurrentJetSki();
  Situation s;
  s.stuntsLeft = level.stuntTotal - level.stuntCurrent;
  s.flipButton = jetSki.hasStuntFeature;
  s.pitches = jetSki.isRealistic;
  s.touch = engine().input().usingTouch();
  // With 5 checkpoints in total this holds while currentCheckPoint is 4.
  s.lastGateNext = level.currentCheckPoint == level.TotalCheckPoint - 1;
  return s;
}

void StuntHelp::LateUpdate() {
  const Situation now = Now();
  // The brief is written by the level when it starts; the line goes after it, once.
  if (!briefWritten_ && !brief->text.empty()) {
    const std::string line = BriefLine(gc->CurrentLevel()->stuntTotal, now.flipButton, now.pitches);
    if (!line.empty()) brief->text += " " + line;
    // Set even when there was no line to add, so the brief is handled once.
    briefWritten_ = true;
  }
  // started_ lets the first frame through even when the snapshot equals a default Situation.
  if (started_ && now == shown_) return;  // texts change only with the situation
  started_ = true;
  shown_ = now;
  hint->text = Hint(now);
  hint->gameObject().SetActive(!hint->text.empty());
  if (flipKey != nullptr) flipKey->SetActive(!now.touch);
}

}  // namespace game
