#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// Measures the frame rate in windows of game time and, while shown, draws it in a strip along
// the bottom edge of the screen.
class FpsDisplay : public engine::Component {
  ENGINE_COMPONENT(FpsDisplay)
 public:
  // One switch for the whole run, so the counter stays on from the menu into the races.
  static inline bool shown = false;

  // Optional: the settings switch's label, kept saying whether the counter shows.
  engine::Text* switchLabel = nullptr;

  void DescribeFields(engine::FieldVisitor& v) override { v.Visit("switchLabel", switchLabel); }
  void DescribeOperations(engine::OperationTable& ops) override {
    ops.Add("ToggleShown", this, &FpsDisplay::ToggleShown);
  }
  void Start() override { ShowSwitch(); }
  void LateUpdate() override;
  void OnGUI(engine::Overlay& overlay) override;

  void ToggleShown();
  int fpsValue() const { return fps; }

 private:
  void ShowSwitch();

  float interval = 0.2F;
  float startTime = 0.0F;
  float dt = 0.0F;
  int flameCnt = 0;
  int fps = 0;
  std::string label_ = "FPS:0";
};

}  // namespace game
