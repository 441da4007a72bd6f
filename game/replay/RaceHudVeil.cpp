#include "game/replay/RaceHudVeil.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {
// What the viewer's bar and status line would share the screen with: the race's buttons and the
// lines that tell the racer what to do next.
constexpr std::array<std::string_view, 5> kHiddenParts = {
    "UI/InGame/HintText", "UI/InGame/StuntHint", "UI/InGame/PauseButton", "UI/InGame/FlipButton",
    "UI/InGame/TouchPads"};
}  // namespace

void RaceHudVeil::Attach(engine::Scene* scene) {
  groups_.clear();
  for (std::string_view path : kHiddenParts) {
    engine::GameObject* part = scene != nullptr ? scene->Find(path) : nullptr;
    if (part == nullptr) continue;
    // The race may fade a part through its own group; sharing that group keeps one fade.
    auto* group = part->GetComponent<engine::CanvasGroup>();
    groups_.push_back(group != nullptr ? group : &part->AddComponent<engine::CanvasGroup>());
  }
  alphas_.assign(groups_.size(), 1.0F);
}

void RaceHudVeil::Hide() {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    alphas_[i] = groups_[i]->alpha;
    groups_[i]->alpha = 0.0F;
  }
}

void RaceHudVeil::Restore() {
  for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->alpha = alphas_[i];
}

}  // namespace game
