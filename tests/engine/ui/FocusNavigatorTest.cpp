#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Counts the presses of the buttons that name it as their action target.
class PressCounter : public Component {
  ENGINE_COMPONENT(PressCounter)
 public:
  int presses = 0;
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Press", this, &PressCounter::Press);
  }
  void Press() { ++presses; }
};

// A screen laid out like a menu:
//   Back (top-left)
//   A   B   C      (a row in the middle)
//       D          (below B)
class FocusNavigatorTest : public ::testing::Test {
 protected:
  FocusNavigatorTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
    back_ = &Make("Back", {80, 530});
    a_ = &Make("A", {312, 300});
    b_ = &Make("B", {512, 300});
    c_ = &Make("C", {712, 300});
    d_ = &Make("D", {512, 150});
    navigator_ = &scene_->CreateObject("Focus").AddComponent<FocusNavigator>();
    navigator_->backButtons = {back_};
  }

  Button& Make(const std::string& name, Vec2 centre) {
    GameObject& object = scene_->CreateObject(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2(0.0F);
    rect.anchoredPosition = centre;
    rect.sizeDelta = Vec2(120.0F, 60.0F);
    object.AddComponent<Image>();
    auto& counter = object.AddComponent<PressCounter>();
    auto& button = object.AddComponent<Button>();
    button.onClick.actions.push_back(Action{&object, "PressCounter", "Press", {}});
    counters_[&button] = &counter;
    return button;
  }
  // A full-screen image drawn above everything made so far.
  GameObject& Cover(float alpha) {
    GameObject& object = scene_->CreateObject("Cover");
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = Vec2(0.0F);
    rect.anchorMax = Vec2(1.0F);
    rect.sizeDelta = Vec2(0.0F);
    object.AddComponent<Image>().color = Color(0.0F, 0.0F, 0.0F, alpha);
    return object;
  }
  void Press(Key key) {
    engine_.input().SetKey(key, true);
    engine_.input().SetKey(key, false);
    Frame();
  }
  void Frame() { engine_.RunFrame(1.0 / 60.0); }
  void Settle() {
    for (int i = 0; i < FocusNavigator::kRecheckFrames; ++i) Frame();
  }
  int Presses(Button* button) { return counters_.at(button)->presses; }

  Engine engine_;
  Scene* scene_ = nullptr;
  Button *back_, *a_, *b_, *c_, *d_;
  FocusNavigator* navigator_ = nullptr;
  std::map<Button*, PressCounter*> counters_;
};

TEST_F(FocusNavigatorTest, FocusStartsInReadingOrderWithoutFirstChoices) {
  Frame();
  EXPECT_EQ(Button::Focused(), back_);
}

TEST_F(FocusNavigatorTest, FocusStartsOnTheFirstPressableFirstChoice) {
  b_->gameObject().SetActive(false);
  navigator_->firstChoices = {b_, c_, a_};
  Frame();
  EXPECT_EQ(Button::Focused(), c_);
  // Once the focused button goes, the focus moves to the next first choice.
  c_->gameObject().SetActive(false);
  Settle();
  EXPECT_EQ(Button::Focused(), a_);
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheEdge) {
  navigator_->firstChoices = {a_};
  Settle();
  ASSERT_EQ(Button::Focused(), a_);
  // Right along the row, down to D, up back to B; Back lies far off the line, so Up reaches it
  // only from B, where nothing lies straight up.
  const std::vector<std::pair<Key, Button*>> steps = {
      {Key::Right, b_}, {Key::Right, c_}, {Key::Right, c_}, {Key::Left, b_},  {Key::Down, d_},
      {Key::Down, d_},  {Key::Up, b_},    {Key::Up, back_}, {Key::Up, back_}, {Key::Down, a_},
  };
  for (const auto& [key, expected] : steps) {
    Press(key);
    EXPECT_EQ(Button::Focused(), expected) << static_cast<int>(key);
  }
}

TEST_F(FocusNavigatorTest, TabWalksInReadingOrderAndComesRound) {
  Frame();
  const std::vector<Button*> order = {a_, b_, c_, d_, back_, a_};
  for (Button* expected : order) {
    Press(Key::Tab);
    EXPECT_EQ(Button::Focused(), expected);
  }
}

TEST_F(FocusNavigatorTest, ReturnPressesTheFocusedButtonAndEscapeTheBackButton) {
  navigator_->firstChoices = {c_};
  Settle();
  Press(Key::Return);
  EXPECT_EQ(Presses(c_), 1);
  Press(Key::Escape);
  EXPECT_EQ(Presses(back_), 1);
  EXPECT_EQ(Presses(c_), 1);
}

TEST_F(FocusNavigatorTest, OnlyPressableUncoveredButtonsTakeTheFocus) {
  navigator_->firstChoices = {b_};
  b_->interactable = false;
  Settle();
  EXPECT_NE(Button::Focused(), b_);
  Press(Key::Tab);
  Press(Key::Tab);
  Press(Key::Tab);
  Press(Key::Tab);
  EXPECT_NE(Button::Focused(), b_);

  // A faint picture does not hide what lies beneath it; a visible one does, and takes the
  // focus and the keys with it.
  b_->interactable = true;
  Button* const before = Button::Focused();
  GameObject& cover = Cover(0.005F);
  Settle();
  EXPECT_EQ(Button::Focused(), before);
  cover.GetComponent<Image>()->color.w = 0.8F;
  Settle();
  EXPECT_EQ(Button::Focused(), nullptr);
  Press(Key::Return);
  Press(Key::Escape);
  Press(Key::Right);
  for (Button* button : {back_, a_, b_, c_, d_}) EXPECT_EQ(Presses(button), 0);
  EXPECT_EQ(Button::Focused(), nullptr);

  // Uncovered, the focus goes back to where it was.
  cover.SetActive(false);
  Settle();
  EXPECT_EQ(Button::Focused(), before);
}

TEST_F(FocusNavigatorTest, ADestroyedButtonTakesTheFocusWithIt) {
  navigator_->firstChoices = {a_};
  Settle();
  ASSERT_EQ(Button::Focused(), a_);
  navigator_->firstChoices.clear();
  scene_->Destroy(a_->gameObject());
  Frame();
  EXPECT_EQ(Button::Focused(), nullptr);
  Settle();
  EXPECT_EQ(Button::Focused(), back_);
}

// Buttons laid out at odd angles (a wide button over two small ones, a lone one in a corner)
// are still reached with the arrows alone, straight-ahead ones first.
TEST_F(FocusNavigatorTest, EveryButtonIsReachableWithTheArrowsAlone) {
  for (Button* button : {a_, b_, c_, d_}) button->gameObject().SetActive(false);
  Button& wide = Make("Wide", {512, 300});
  Button& left = Make("Left", {392, 232});
  Button& right = Make("Right", {632, 232});
  navigator_->firstChoices = {&wide};
  Settle();
  const std::vector<std::pair<Key, Button*>> steps = {
      {Key::Down, &left},  {Key::Right, &right}, {Key::Up, &wide},   {Key::Up, back_},
      {Key::Right, &wide}, {Key::Down, &left},   {Key::Left, back_},
  };
  for (const auto& [key, expected] : steps) {
    Press(key);
    EXPECT_EQ(Button::Focused(), expected) << static_cast<int>(key);
  }
}

// Like a settings overlay opened from its button: closing it gives the focus back to the button.
TEST_F(FocusNavigatorTest, TheFocusGoesBackToTheButtonAnOverlayCoveredOnceItCloses) {
  navigator_->firstChoices = {a_};
  Settle();
  Press(Key::Right);
  Press(Key::Down);
  ASSERT_EQ(Button::Focused(), d_);
  GameObject& overlay = Cover(0.8F);
  Button& close = Make("Close", {512, 200});
  Settle();
  EXPECT_EQ(Button::Focused(), &close);
  overlay.SetActive(false);
  close.gameObject().SetActive(false);
  Settle();
  EXPECT_EQ(Button::Focused(), d_) << "not the screen's first choice";
  // Only once: a later loss of the focus starts from the first choice again.
  d_->gameObject().SetActive(false);
  Settle();
  EXPECT_EQ(Button::Focused(), a_);
}

}  // namespace
}  // namespace engine
