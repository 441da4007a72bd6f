#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A level select tile's best time and the medal it earned; both hidden until the level is won.
class LevelBestTime : public engine::Component {
  ENGINE_COMPONENT(LevelBestTime)
 public:
  int level = 1;
  int GoldTimeMs = 0;
  int SilverTimeMs = 0;
  int BronzeTimeMs = 0;
  engine::Text* timeText = nullptr;
  engine::Image* medal = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
