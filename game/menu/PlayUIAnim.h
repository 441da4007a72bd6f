#pragma once

#include "engine/core/Component.h"

namespace game {

// Toggles the panel animation of its own object, on request or once by itself after a delay.
class PlayUIAnim : public engine::Component {
  ENGINE_COMPONENT(PlayUIAnim)
 public:
  float delay = 0.0F;  // seconds of game time
  bool playAutomatically = false;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("delay", delay);
    v.Visit("playAutomatically", playAutomatically);
  }
  void DescribeOperations(engine::OperationTable& ops) override {
    ops.Add("PlayAnim", this, &PlayUIAnim::PlayAnim);
  }
  void Start() override;

  void PlayAnim();
};

// Toggles the panel animation of its own object once, a delay after its first frame.
class PlayUIAnimDelay : public engine::Component {
  ENGINE_COMPONENT(PlayUIAnimDelay)
 public:
  float delay = 0.0F;  // seconds of game time

  void DescribeFields(engine::FieldVisitor& v) override { v.Visit("delay", delay); }
  void Start() override;

 private:
  engine::Routine PlayAnim();
};

}  // namespace game
