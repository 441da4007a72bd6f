/*
 * Checks the item list that UiDrawList::Build makes from a scene: which elements get in and in
 * what order, and how group alpha, panel tweens and button states alter an item's rectangle, scale
 * and colour. A test grows a small object tree with Element, builds the list directly or through
 * Names, and compares the items with values worked out by hand. After a component changes, the
 * list is built again before it is read.
 */
#include "engine/render/UiDrawList.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class UiDrawListTest : public ::testing::Test {
 protected:
  UiDrawListTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }

  // A centred element of the given size with an image.
  GameObject& Element(const std::string& name, Vec2 size, GameObject* parent = nullptr) {
    GameObject& object = scene_->CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }
  std::vector<std::string> Names() {
    list_.Build(*scene_);
    std::vector<std::string> names;
    for (const UiItem& item : list_.items()) {
      names.push_back(item.object->name() + (item.kind == UiItem::Kind::Text ? ".text" : ".image"));
    }
    return names;
  }

  // The order of these members matters: the engine must exist before the constructor body asks it
  // for a scene, and the list, whose items point to scene objects, is destroyed before the engine.
  Engine engine_;
  Scene* scene_ = nullptr;
  UiDrawList list_;
};

TEST_F(UiDrawListTest, DrawsActiveElementsParentsFirstImagesBeforeTexts) {
  GameObject& panel = Element("Panel", Vec2(400.0F, 300.0F));
  panel.AddComponent<Text>().text = "Paused";
  Element("Resume", Vec2(100.0F, 40.0F), &panel);
  // Two ways to be left out: Hidden is inactive as an object, while Off stays active and only its
  // Image is disabled.
  Element("Hidden", Vec2(100.0F, 40.0F), &panel).SetActive(false);
  Element("Off", Vec2(100.0F, 40.0F), &panel).GetComponent<Image>()->SetEnabled(false);
  Element("Hud", Vec2(50.0F, 50.0F));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Panel.image", "Panel.text", "Resume.image", "Hud.image"}));
}

TEST_F(UiDrawListTest, ACanvasGroupFadesItsSubtreeAndNothingBesideIt) {
  GameObject& map = Element("Map", Vec2(160.0F, 160.0F));
  map.GetComponent<Image>()->color = Color(1.0F, 1.0F, 1.0F, 0.8F);
  Element("Marker", Vec2(10.0F, 10.0F), &map);
  Element("Beside", Vec2(50.0F, 50.0F));
  // The group sits on Map itself, so it counts for Map as well as its child: 0.8 * 0.25 = 0.2 for
  // Map, 1 * 0.25 = 0.25 for Marker.
  map.AddComponent<CanvasGroup>().alpha = 0.25F;
  list_.Build(*scene_);
  ASSERT_EQ(list_.items().size(), 3u);
  EXPECT_FLOAT_EQ(list_.items()[0].color.w, 0.2F) << "its own alpha times the group's";
  EXPECT_FLOAT_EQ(list_.items()[1].color.w, 0.25F) << "a child";
  EXPECT_FLOAT_EQ(list_.items()[2].color.w, 1.0F) << "not under it";
  map.GetComponent<CanvasGroup>()->alpha = 0.0F;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Beside.image"})) << "nothing drawn at zero";
}

TEST_F(UiDrawListTest, APanelTweenScalesAndFadesItsWholeSubtree) {
  GameObject& panel = Element("Panel", Vec2(400.0F, 200.0F));
  // The offset tells scaling about the panel's centre from scaling about the button's own: the
  // latter would leave the button's centre at 512 + 100 = 612.
  Element("Button", Vec2(100.0F, 50.0F), &panel).GetComponent<RectTransform>()->anchoredPosition =
      Vec2(100.0F, 0.0F);
  auto& tween = panel.AddComponent<PanelAnimation>();
  tween.duration = 1.0F;
  tween.Toggle();
  for (int i = 0; i < 30; ++i) engine_.RunFrame(1.0 / 60.0);  // halfway: visibility 0.5
  ASSERT_NEAR(tween.visibility(), 0.5F, 1e-3F);

  list_.Build(*scene_);
  ASSERT_EQ(list_.items().size(), 2u);
  const UiItem& back = list_.items()[0];
  const UiItem& button = list_.items()[1];
  // Scale runs from kMinPanelScale at visibility 0 to 1 at visibility 1, so half visibility lies
  // midway between them.
  const float s = UiDrawList::kMinPanelScale + (1.0F - UiDrawList::kMinPanelScale) * 0.5F;
  EXPECT_NEAR(back.rect.width, 400.0F * s, 1e-3F);
  EXPECT_NEAR(back.rect.x + back.rect.width * 0.5F, 512.0F, 1e-3F);  // scaled about its centre
  EXPECT_NEAR(button.rect.width, 100.0F * s, 1e-3F);
  EXPECT_NEAR(button.rect.x + button.rect.width * 0.5F, 512.0F + 100.0F * s, 1e-3F);
  EXPECT_NEAR(button.color.w, 0.5F, 1e-3F);
  EXPECT_FLOAT_EQ(button.scale, s);
}

TEST_F(UiDrawListTest, AClosedPanelDrawsNothing) {
  GameObject& panel = Element("Panel", Vec2(400.0F, 200.0F));
  Element("Child", Vec2(10.0F, 10.0F), &panel);
  panel.AddComponent<PanelAnimation>();  // starts closed, visibility 0
  EXPECT_TRUE(Names().empty());
}

TEST_F(UiDrawListTest, ButtonsShowPressedAndDisabledLooks) {
  GameObject& object = Element("Go", Vec2(120.0F, 60.0F));
  object.GetComponent<Image>()->color = Color(1.0F, 0.5F, 0.0F, 1.0F);
  auto& label = object.CreateChild("Label");
  label.AddComponent<RectTransform>();
  label.AddComponent<Text>().text = "GO";
  auto& button = object.AddComponent<Button>();

  // Builds afresh on each call, so a state set just before shows. Item 0 is the button's own
  // image, item 1 the label of its child.
  const auto colours = [this] {
    list_.Build(*scene_);
    return std::pair(list_.items()[0].color, list_.items()[1].color);
  };
  EXPECT_EQ(colours().first, Color(1.0F, 0.5F, 0.0F, 1.0F));
  button.pressed = true;
  // The shade multiplies red, green and blue and leaves alpha at 1.
  EXPECT_EQ(colours().first,
            Color(UiDrawList::kPressedShade, 0.5F * UiDrawList::kPressedShade, 0.0F, 1.0F));
  button.pressed = false;
  button.interactable = false;
  const auto [image, text] = colours();
  EXPECT_EQ(image,
            Color(UiDrawList::kDisabledShade, 0.5F * UiDrawList::kDisabledShade, 0.0F, 1.0F));
  // The Button is on the parent, yet the child's text fades too, through its alpha.
  EXPECT_FLOAT_EQ(text.w, UiDrawList::kDisabledFade);
}

}  // namespace
}  // namespace engine
