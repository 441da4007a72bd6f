/*
 * Sends hand-made pointer events to a UiEventSystem over a small scene and checks which control
 * takes a press, when a click fires and when a hold ends. The fixture builds elements at known
 * points and passes each event to Process in its own Input. What happens between Down and Up is
 * therefore remembered by the event system and the controls, not by the Input. Results are read
 * from click counters, the pressed flag or the engine's axes.
 */
#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenAxisControl.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Counts its clicks, as a button's action target.
class ClickCounter : public Component {
  ENGINE_COMPONENT(ClickCounter)
 public:
  int clicks = 0;
  // Publishes Count under the same string that ButtonAt writes into its Action, since the click
  // finds its target by component and operation name.
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Count", this, &ClickCounter::Count);
  }
  void Count() { ++clicks; }
};

using Phase = PointerEvent::Phase;

class UiEventSystemTest : public ::testing::Test {
 protected:
  UiEventSystemTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }

  // A 100 x 100 element centred at the point, with an image.
  GameObject& Element(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
    GameObject& object = scene_->CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors at zero, the centre is measured from the parent's zero corner. Under a 100
    // x 100 parent, (50, 50) is the parent's own centre.
    rect.anchorMin = rect.anchorMax = Vec2(0.0F);
    rect.anchoredPosition = centre;
    object.AddComponent<Image>();
    return object;
  }
  ClickCounter& ButtonAt(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
    GameObject& object = Element(name, centre, parent);
    auto& counter = object.AddComponent<ClickCounter>();
    object.AddComponent<Button>().onClick.actions.push_back(
        Action{&object, "ClickCounter", "Count", {}});
    return counter;
  }
  void Pointer(int id, Phase phase, Vec2 at) {
    Input input;
    input.AddPointerEvent(PointerEvent{id, phase, at});
    events_.Process(*scene_, input);
  }
  // Presses and releases at one point with pointer 0, so nothing stays held and taps can follow
  // one another.
  void Tap(Vec2 at) {
    Pointer(0, Phase::Down, at);
    Pointer(0, Phase::Up, at);
  }

  // Declared before events_, so it is destroyed after it and the scene outlives the event system.
  Engine engine_;
  Scene* scene_ = nullptr;
  UiEventSystem events_;
};

TEST_F(UiEventSystemTest, AButtonClicksWhenReleasedOverItAndShowsPressedWhileHeld) {
  ClickCounter& pause = ButtonAt("Pause", Vec2(100.0F, 100.0F));
  Button& button = *pause.gameObject().GetComponent<Button>();
  // The button covers 50 to 150 on both axes, so (120, 90) is inside it.
  Pointer(0, Phase::Down, Vec2(120.0F, 90.0F));
  EXPECT_TRUE(button.pressed);
  EXPECT_EQ(pause.clicks, 0);
  // The pointer leaves the button and comes back before the release. Only the release point
  // decides the click, so the detour does not cancel it.
  Pointer(0, Phase::Move, Vec2(300.0F, 300.0F));
  Pointer(0, Phase::Up, Vec2(130.0F, 130.0F));
  EXPECT_FALSE(button.pressed);
  EXPECT_EQ(pause.clicks, 1);

  Pointer(0, Phase::Down, Vec2(100.0F, 100.0F));
  Pointer(0, Phase::Up, Vec2(400.0F, 400.0F));  // slid off: no click
  EXPECT_EQ(pause.clicks, 1);
  EXPECT_FALSE(button.pressed);
}

TEST_F(UiEventSystemTest, TheTopmostControlGetsThePointerAndVisibleImagesBlock) {
  ClickCounter& below = ButtonAt("Below", Vec2(100.0F, 100.0F));
  ClickCounter& above = ButtonAt("Above", Vec2(150.0F, 100.0F));
  // Below spans x 50 to 150 and Above 100 to 200. At x 125 both are under the pointer, and the one
  // created later wins.
  Tap(Vec2(125.0F, 100.0F));
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(below.clicks, 0);

  GameObject& cover = Element("Cover", Vec2(60.0F, 100.0F));  // drawn after both
  // Cover spans x 10 to 110, so x 75 meets Cover and Below but misses Above. Cover has no button,
  // yet its visible image swallows the tap.
  Tap(Vec2(75.0F, 100.0F));
  EXPECT_EQ(below.clicks, 0);
  cover.GetComponent<Image>()->color.w = 0.0F;  // an invisible overlay lets touches through
  Tap(Vec2(75.0F, 100.0F));
  EXPECT_EQ(below.clicks, 1);
}

TEST_F(UiEventSystemTest, ALabelOnAButtonCountsAsTheButtonButOtherTextsNeverBlock) {
  ClickCounter& go = ButtonAt("Go", Vec2(500.0F, 300.0F));
  // The label is a child with a text of its own, so a press on the lettering has to be credited to
  // the button above it in the hierarchy.
  GameObject& label = go.gameObject().CreateChild("Label");
  label.AddComponent<RectTransform>().sizeDelta = Vec2(80.0F, 30.0F);
  label.AddComponent<Text>().text = "GO";
  Tap(Vec2(500.0F, 300.0F));
  EXPECT_EQ(go.clicks, 1);

  GameObject& hint = scene_->CreateObject("Hint");
  auto& rect = hint.AddComponent<RectTransform>();
  // Anchors from 0 to 1 stretch the hint over its whole parent area, and it is created after the
  // button. It has no button among its parents, so the tap must go through it to Go.
  rect.anchorMin = Vec2(0.0F);
  rect.anchorMax = Vec2(1.0F);
  hint.AddComponent<Text>().text = "Go through the gate";
  Tap(Vec2(500.0F, 300.0F));
  EXPECT_EQ(go.clicks, 2);
}

TEST_F(UiEventSystemTest, ButtonsThatCannotBePressedTakeNoPress) {
  ClickCounter& locked = ButtonAt("Locked", Vec2(100.0F, 100.0F));
  locked.gameObject().GetComponent<Button>()->interactable = false;
  Tap(Vec2(100.0F, 100.0F));
  EXPECT_FALSE(locked.gameObject().GetComponent<Button>()->pressed);
  EXPECT_EQ(locked.clicks, 0);

  ClickCounter& hidden = ButtonAt("Hidden", Vec2(300.0F, 100.0F));
  hidden.gameObject().SetActive(false);
  // Asking HitTest directly shows that an inactive button is no target at all, which a missing
  // click alone would not prove.
  EXPECT_EQ(events_.HitTest(*scene_, Vec2(300.0F, 100.0F)), nullptr);
}

TEST_F(UiEventSystemTest, AClosingPanelsControlsTakeNoPress) {
  GameObject& panel = Element("Panel", Vec2(500.0F, 300.0F));
  auto& animation = panel.AddComponent<PanelAnimation>();
  animation.duration = 0.3F;
  // Children sit at their parent's centre; a press looks up the whole chain of parents.
  GameObject& row = Element("Row", Vec2(50.0F, 50.0F), &panel);
  row.GetComponent<Image>()->color.w = 0.0F;
  ClickCounter& resume = ButtonAt("Resume", Vec2(50.0F, 50.0F), &row);
  Button& button = *resume.gameObject().GetComponent<Button>();
  animation.Toggle();  // opening: the controls already work
  EXPECT_TRUE(button.acceptsPress());
  engine_.RunFrame(0.5);
  Tap(Vec2(500.0F, 300.0F));
  EXPECT_EQ(resume.clicks, 1);

  animation.Toggle();  // closing, still drawn while it fades out
  ASSERT_TRUE(panel.activeInHierarchy());
  // No frame has run since the toggle, so the refusal comes from the panel closing, not from how
  // far it has faded.
  EXPECT_FALSE(button.acceptsPress());
  Tap(Vec2(500.0F, 300.0F));
  // A direct call goes round the hit test, so the button itself has to refuse as well.
  button.Click();
  EXPECT_EQ(resume.clicks, 1);
  EXPECT_FALSE(button.pressed);

  animation.Toggle();  // reopened before the tween ended
  button.Click();
  EXPECT_EQ(resume.clicks, 2);
}

TEST_F(UiEventSystemTest, AControlThatVanishesUnderAHeldPointerIsLetGoWithoutAClick) {
  GameObject& panel = Element("Panel", Vec2(500.0F, 300.0F));
  panel.GetComponent<Image>()->color.w = 0.0F;
  ClickCounter& resume = ButtonAt("Resume", Vec2(500.0F, 300.0F), &panel);
  Pointer(0, Phase::Down, Vec2(500.0F, 300.0F));
  panel.SetActive(false);
  Pointer(0, Phase::Up, Vec2(500.0F, 300.0F));
  EXPECT_FALSE(resume.gameObject().GetComponent<Button>()->pressed);
  EXPECT_EQ(resume.clicks, 0);

  Pointer(1, Phase::Down, Vec2(500.0F, 300.0F));
  panel.SetActive(true);
  Pointer(2, Phase::Down, Vec2(500.0F, 300.0F));
  scene_->Destroy(panel);
  // Flushing carries out the destruction now, without a frame, so the release below arrives after
  // the panel and its button are gone.
  scene_->FlushDestroyed();
  Pointer(2, Phase::Up, Vec2(500.0F, 300.0F));  // nothing left to touch
}

TEST_F(UiEventSystemTest, TwoPadsAreHeldAtOnceByTwoFingers) {
  GameObject& left = Element("Left", Vec2(100.0F, 100.0F));
  auto& steer = left.AddComponent<OnScreenAxisControl>();
  steer.axis = "Horizontal";
  steer.value = -1.0F;
  GameObject& gas = Element("Throttle", Vec2(900.0F, 100.0F));
  gas.AddComponent<OnScreenAxisControl>().axis = "Vertical";
  // The pads write to the engine's own Input, not to the temporary one that Pointer builds, so the
  // axes are read here.
  Input& input = engine_.input();

  Pointer(1, Phase::Down, Vec2(100.0F, 100.0F));
  Pointer(2, Phase::Down, Vec2(900.0F, 100.0F));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
  // Holds are kept by pointer id: lifting finger 1 returns Horizontal to 0 while finger 2 keeps
  // Vertical at 1.
  Pointer(1, Phase::Up, Vec2(100.0F, 100.0F));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0F);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0F);
  // Ends the remaining hold without an Up event, so the axis does not stick at 1.
  events_.ReleaseAll();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0F);
}

}  // namespace
}  // namespace engine
