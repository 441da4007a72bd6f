/*
 * Runs tips in rounds: choose an index, wait, show that tip, then start the next round as a new
 * routine. The clock is chosen anew each round from the current time scale.
 */
#include "game/menu/HintLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void hintLoading::OnEnable() { StartRoutine("ShowHints", ShowHints()); }

engine::Routine hintLoading::ShowHints() {
  AdvanceIndex();
  if (engine().time().timeScale == 0.0) {
    co_await engine::WaitRealSeconds(kSecondsPerTip);
  } else {
    co_await engine::WaitSeconds(kSecondsPerTip);
  }
  ShowTip();
  StartRoutine("ShowHints", ShowHints());
}

void hintLoading::AdvanceIndex() {
  if (isLinear) {
    ++hintsIndex;
  } else {
    // With no tips the range is empty: no index is valid.
    const int count = static_cast<int>(hints.size());
    hintsIndex = count > 0 ? engine().visualRandom().RangeInt(0, count) : -1;
  }
}

void hintLoading::ShowTip() {
  // A linear run past the end shows nothing new for one round; -1 makes the next increment land on
  // 0, the first tip.
  if (hintsIndex < 0 || static_cast<std::size_t>(hintsIndex) >= hints.size()) {
    hintsIndex = -1;
    return;
  }
  if (hint_text == nullptr) return;
  if (auto* label = hint_text->GetComponent<engine::Text>()) {
    label->text = hints[static_cast<std::size_t>(hintsIndex)];
  }
}

}  // namespace game
