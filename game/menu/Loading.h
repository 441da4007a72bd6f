#pragma once

#include "engine/core/Component.h"

namespace game {

// The boot screen: fixes the display mode and frame rate, shows the splash with its disclaimer,
// then hands over to the main menu; straight away when the player comes back from a race.
class loading : public engine::Component {
  ENGINE_COMPONENT(loading)
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 576;
  static constexpr int kFrameRate = 60;

  engine::GameObject* Mainmenu = nullptr;
  engine::GameObject* fadePanel = nullptr;
  engine::GameObject* disclaimer = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override {
    v.Visit("Mainmenu", Mainmenu);
    v.Visit("fadePanel", fadePanel);
    v.Visit("disclaimer", disclaimer);
  }
  void Awake() override;

 private:
  void DirectLS();
  engine::Routine st();
  void PlayFade();
};

}  // namespace game
