/*
 * Turns pointer events into presses, releases and clicks on buttons and axis controls. Process
 * rebuilds the draw list, drops holds whose control has gone, then takes the events in order; each
 * Hold ties one pointer to one control from down to up. Release only marks its Hold with pointer
 * -1 and leaves the erasing to the caller, so loops over holds_ are not disturbed.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenAxisControl.h"

namespace engine {
namespace {
constexpr float kBlockingAlpha = 0.01F;

// Walks up from the hit object, so an icon inside a button counts as that button. A disabled
// control is passed over and the search goes on through its ancestors.
Component* ControlOf(GameObject* object) {
  for (; object != nullptr; object = object->parent()) {
    if (auto* button = object->GetComponent<Button>(); button && button->isActiveAndEnabled()) {
      return button;
    }
    if (auto* pad = object->GetComponent<OnScreenAxisControl>(); pad && pad->isActiveAndEnabled()) {
      return pad;
    }
  }
  return nullptr;
}

// Compares addresses without reading through component, because a held control may already be
// destroyed.
bool InScene(const Scene& scene, const Component* component) {
  bool found = false;
  scene.ForEachObject([&found, component](GameObject& object) {
    for (const auto& c : object.components()) found = found || c.get() == component;
  });
  return found;
}
}  // namespace

void UiEventSystem::Process(Scene& scene, const Input& input) {
  if (holds_.empty() && input.pointerEvents().empty()) return;
  list_.Build(scene);
  DropVanishedHolds(scene);
  for (const PointerEvent& event : input.pointerEvents()) {
    Hold* hold = HoldOf(event.id);
    switch (event.phase) {
      case PointerEvent::Phase::Down:
        // A second down without an up ends the old hold first, without a click, so a pointer has
        // at most one hold.
        if (hold != nullptr) Release(*hold, event.position, false);
        Press(event.id, Topmost(event.position));
        break;
      case PointerEvent::Phase::Move:
        break;
      case PointerEvent::Phase::Up:
        if (hold != nullptr) Release(*hold, event.position, true);
        break;
    }
    std::erase_if(holds_, [](const Hold& h) { return h.pointer < 0; });
  }
}

Component* UiEventSystem::HitTest(Scene& scene, Vec2 position) {
  list_.Build(scene);
  return Topmost(position);
}

Component* TopmostControl(const UiDrawList& list, Vec2 position) {
  const auto& items = list.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->rect.Contains(position)) continue;
    Component* control = ControlOf(it->object);
    if (control != nullptr) return control;
    // An image with alpha of 0.01 or less does not block, and neither does a text; the search goes
    // on to the items below.
    if (it->kind == UiItem::Kind::Image && it->color.w > kBlockingAlpha) return nullptr;
  }
  return nullptr;
}

void UiEventSystem::Press(int pointer, Component* target) {
  if (target == nullptr || holds_.size() >= kMaxPointers) return;
  Hold hold{pointer, dynamic_cast<Button*>(target), dynamic_cast<OnScreenAxisControl*>(target)};
  if (hold.button != nullptr) {
    // A refused press leaves no hold, so the matching up event does nothing.
    if (!hold.button->acceptsPress()) return;
    hold.button->pressed = true;
  }
  if (hold.pad != nullptr) hold.pad->Press();
  holds_.push_back(hold);
}

void UiEventSystem::Release(Hold& hold, Vec2 position, bool click) {
  if (hold.button != nullptr) {
    hold.button->pressed = false;
    // The release point is tested again: sliding off the button before letting go cancels the
    // click.
    if (click && Topmost(position) == hold.button) hold.button->Click();
  }
  if (hold.pad != nullptr) hold.pad->Release();
  hold.pointer = -1;
}

void UiEventSystem::ReleaseAll() {
  for (Hold& hold : holds_) {
    if (hold.button != nullptr) hold.button->pressed = false;
    if (hold.pad != nullptr) hold.pad->Release();
  }
  holds_.clear();
}

void UiEventSystem::DropVanishedHolds(const Scene& scene) {
  // A control can go away under a held pointer (panel closed, object destroyed, scene
  // reloaded): let go without a click, touching only controls still in the scene.
  for (Hold& hold : holds_) {
    const Component* held = hold.button ? static_cast<Component*>(hold.button) : hold.pad;
    if (!InScene(scene, held)) {
      // Only forget the hold here; Release would write to a control that is gone.
      hold.pointer = -1;
    } else if (!held->isActiveAndEnabled()) {
      Release(hold, Vec2(-1.0F), false);
    }
  }
  std::erase_if(holds_, [](const Hold& hold) { return hold.pointer < 0; });
}

UiEventSystem::Hold* UiEventSystem::HoldOf(int pointer) {
  auto it = std::find_if(holds_.begin(), holds_.end(),
                         [pointer](const Hold& h) { return h.pointer == pointer; });
  return it == holds_.end() ? nullptr : &*it;
}

}  // namespace engine
