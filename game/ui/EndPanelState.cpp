/*
 * Records an end panel as flat lists of paths, on/off flags and texts, then writes them back onto
 * the matching panel of another UIController. Both directions pick the panel by the won flag, and
 * paths leave out the panel's own name so that FindChild can resolve them from it.
 */
#include "game/ui/EndPanelState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

void Keep(const engine::GameObject& object, const std::string& path, EndPanelState& state) {
  for (const auto& child : object.children()) {
    const std::string at = path.empty() ? child->name() : path + "/" + child->name();
    // Each object's own flag is kept, not whether its parents show it, so a part switched on
    // inside a hidden group comes back on when that group does.
    state.parts.push_back({at, child->activeSelf()});
    if (const auto* text = child->GetComponent<engine::Text>()) {
      state.lines.push_back({at, text->text, text->color});
    }
    Keep(*child, at, state);
  }
}

engine::GameObject* PanelOf(const UIController& ui, bool won) {
  return won ? ui.LevelComplete : ui.LevelFailed;
}

}  // namespace

EndPanelState EndPanelState::Of(const UIController& ui, bool won) {
  EndPanelState state;
  state.won = won;
  if (const engine::GameObject* panel = PanelOf(ui, won)) Keep(*panel, "", state);
  return state;
}

void EndPanelState::ShowOn(UIController& ui) const {
  engine::GameObject* panel = PanelOf(ui, won);
  if (panel == nullptr) return;
  for (const Part& part : parts) {
    if (engine::GameObject* object = panel->FindChild(part.path)) object->SetActive(part.active);
  }
  for (const Line& line : lines) {
    engine::GameObject* object = panel->FindChild(line.path);
    auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) {
      engine::Log::Warning("End panel line not found again: " + line.path);
      continue;
    }
    text->text = line.text;
    text->color = line.color;
  }
  ui.InGame->SetActive(false);
  // Toggle would close a panel that is already open, hence the isOpen check.
  if (auto* animation = panel->GetComponent<engine::PanelAnimation>();
      animation != nullptr && !animation->isOpen()) {
    animation->Toggle();
  }
  engine::GameObject* watch = panel->FindChild("WatchReplayButton");
  engine::Button::SetFocused(watch != nullptr ? watch->GetComponent<engine::Button>() : nullptr);
}

}  // namespace game
