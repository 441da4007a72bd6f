#include "engine/ui/PanelAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Toggles a panel while the scene is still being built, before the panel's own creation step.
class EarlyToggler : public Component {
  ENGINE_COMPONENT(EarlyToggler)
 public:
  PanelAnimation* panel = nullptr;
  void Awake() override { panel->Toggle(); }
};

class PanelAnimationTest : public ::testing::Test {
 protected:
  PanelAnimationTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 seconds gives 30.5, cut to 30.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_.RunFrame(1.0 / 60.0);
  }
  Engine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(PanelAnimationTest, AToggleBeforeThePanelsCreationActsOnItsStartState) {
  engine_.lifecycle().BeginSceneBuild();
  // Created ahead of the panel's object so that its Awake comes first once the build ends.
  GameObject& toggler = scene_->CreateObject("Toggler");
  GameObject& fade = scene_->CreateObject("Fade");
  auto& panel = fade.AddComponent<PanelAnimation>();
  panel.startOpen = true;
  toggler.AddComponent<EarlyToggler>().panel = &panel;
  engine_.lifecycle().EndSceneBuild(scene_->RootPointers());
  // Open at the start and toggled once means closed; a toggle that ignored startOpen would have
  // opened it.
  EXPECT_FALSE(panel.isOpen());
  Seconds(0.5);
  EXPECT_FALSE(fade.activeSelf());
}

TEST_F(PanelAnimationTest, ClosingAPanelThatNeverShowedHidesItAtOnce) {
  GameObject& object = scene_->CreateObject("Settings");
  auto& panel = object.AddComponent<PanelAnimation>();
  object.SetActive(false);
  panel.Toggle();
  EXPECT_TRUE(object.activeSelf());
  // No frame has run since the first toggle, so there is no tween to play back and the object
  // hides immediately.
  panel.Toggle();
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(object.activeSelf());
  // Halfway open, a close plays the tween back down.
  panel.Toggle();
  Seconds(panel.duration * 0.5);
  panel.Toggle();
  EXPECT_TRUE(object.activeSelf());
  Seconds(panel.duration);
  EXPECT_FALSE(object.activeSelf());
}

// Counts how often its object came on.
class EnableCounter : public Component {
  ENGINE_COMPONENT(EnableCounter)
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

TEST_F(PanelAnimationTest, APanelSwitchedOffOnItsWayOutComesBackClosedNotHalfClosed) {
  GameObject& menu = scene_->CreateObject("Menu");
  GameObject& item = menu.CreateChild("Item");
  auto& panel = item.AddComponent<PanelAnimation>();
  auto& counter = item.CreateChild("Tile").AddComponent<EnableCounter>();
  panel.Toggle();
  Seconds(panel.duration * 2);
  const int before = counter.enables;
  panel.Toggle();  // closing
  Seconds(panel.duration * 0.5);
  menu.SetActive(false);  // the menu goes before the item has finished closing
  EXPECT_FALSE(item.activeSelf());
  menu.SetActive(true);
  Seconds(panel.duration);
  EXPECT_EQ(counter.enables, before);  // not brought back only to be closed again
  panel.Toggle();
  EXPECT_EQ(counter.enables, before + 1);
  EXPECT_TRUE(panel.isOpen());
  // A panel merely switched off itself keeps its place.
  Seconds(panel.duration);
  panel.SetEnabled(false);
  EXPECT_TRUE(item.activeSelf());
}

}  // namespace
}  // namespace engine
