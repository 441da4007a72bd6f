#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {
// Off-axis distance counts this much more than distance along the move, so the focus prefers
// the button straight ahead over a nearer one off to the side.
constexpr float kAcrossWeight = 2.0F;
// Centres closer than this in height read as one row.
constexpr float kRowTolerance = 12.0F;

Vec2 Centre(const RectTransform::Rect& rect) {
  return {rect.x + rect.width * 0.5F, rect.y + rect.height * 0.5F};
}

// Reading order: rows from the top, left to right within a row.
bool ReadsBefore(Vec2 a, Vec2 b) {
  // Larger y is higher up. Heights 200 and 205 are one row, so x decides; of 200 and 220, the one
  // at 220 comes first.
  if (std::fabs(a.y - b.y) > kRowTolerance) return a.y > b.y;
  return a.x < b.x;
}
}  // namespace

void FocusNavigator::OnDisable() {
  if (CandidateOf(Button::Focused()) != nullptr) Button::SetFocused(nullptr);
  returnTo_.clear();
}

void FocusNavigator::Update() {
  const Input& input = engine().input();
  Move move = Move::None;
  if (input.WasPressed(Key::Left)) move = Move::Left;
  if (input.WasPressed(Key::Right)) move = Move::Right;
  if (input.WasPressed(Key::Up)) move = Move::Up;
  if (input.WasPressed(Key::Down)) move = Move::Down;
  if (input.WasPressed(Key::Tab)) move = Move::Next;
  const bool press = input.WasPressed(Key::Return);
  const bool back = input.WasPressed(Key::Escape);
  const bool keyed = move != Move::None || press || back;
  if (!keyed && --framesToRecheck_ > 0) return;
  framesToRecheck_ = kRecheckFrames;

  FindCandidates();
  if (!IsCandidate(Button::Focused())) Button::SetFocused(FocusAfterLosing(Button::Focused()));
  if (back) {
    for (Button* button : backButtons) {
      if (IsCandidate(button)) {
        button->Click();
        return;
      }
    }
  }
  if (move == Move::Next) {
    Button::SetFocused(NextInReadingOrder());
  } else if (move != Move::None) {
    if (Button* next = Nearest(move)) Button::SetFocused(next);
  }
  if (press && Button::Focused() != nullptr) Button::Focused()->Click();
}

void FocusNavigator::FindCandidates() {
  list_.Build(scene());
  candidates_.clear();
  for (const UiItem& item : list_.items()) {
    if (item.kind != UiItem::Kind::Image) continue;
    auto* button = item.object->GetComponent<Button>();
    if (button == nullptr || !button->interactable || !button->isActiveAndEnabled()) continue;
    const Vec2 centre = Centre(item.rect);
    // The second test keeps a button to one entry when its object draws more than one image.
    if (TopmostControl(list_, centre) != button || CandidateOf(button) != nullptr) continue;
    candidates_.push_back({button, centre});
  }
}

bool FocusNavigator::IsCandidate(const Button* button) const {
  return button != nullptr && CandidateOf(button) != nullptr;
}

const FocusNavigator::Candidate* FocusNavigator::CandidateOf(const Button* button) const {
  const auto it = std::find_if(candidates_.begin(), candidates_.end(),
                               [button](const Candidate& c) { return c.button == button; });
  return it == candidates_.end() ? nullptr : &*it;
}

Button* FocusNavigator::FocusAfterLosing(Button* lost) {
  // A closed overlay or a screen left by Back gives the focus back to the button that had it
  // before: the one that opened it, as a player expects.
  for (auto it = returnTo_.rbegin(); it != returnTo_.rend(); ++it) {
    if (IsCandidate(*it)) {
      Button* const back = *it;
      returnTo_.erase(std::prev(it.base()), returnTo_.end());
      return back;
    }
  }
  if (lost != nullptr) {
    if (returnTo_.size() == kReturnDepth) returnTo_.erase(returnTo_.begin());
    returnTo_.push_back(lost);
  }
  return FirstChoice();
}

Button* FocusNavigator::FirstChoice() const {
  for (Button* button : firstChoices) {
    if (IsCandidate(button)) return button;
  }
  return NextInReadingOrder();
}

Button* FocusNavigator::Nearest(Move move) const {
  const Candidate* from = CandidateOf(Button::Focused());
  if (from == nullptr) return nullptr;
  const Vec2 direction = move == Move::Left    ? Vec2(-1.0F, 0.0F)
                         : move == Move::Right ? Vec2(1.0F, 0.0F)
                         : move == Move::Up    ? Vec2(0.0F, 1.0F)
                                               : Vec2(0.0F, -1.0F);
  // Buttons within 45 degrees of the direction come first; when there are none, anything on
  // that side will do, so that no button is out of reach of the arrows.
  Button* best = nullptr;
  Button* bestAside = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  float bestAsideScore = bestScore;
  for (const Candidate& c : candidates_) {
    const Vec2 delta = c.centre - from->centre;
    const float along = delta.x * direction.x + delta.y * direction.y;
    const float across = std::fabs(delta.x * direction.y - delta.y * direction.x);
    if (along < 1.0F) continue;
    const float score = along + kAcrossWeight * across;
    Button*& chosen = across > along ? bestAside : best;
    float& chosenScore = across > along ? bestAsideScore : bestScore;
    if (score < chosenScore) {
      chosenScore = score;
      chosen = c.button;
    }
  }
  return best != nullptr ? best : bestAside;
}

Button* FocusNavigator::NextInReadingOrder() const {
  if (candidates_.empty()) return nullptr;
  const Candidate* from = CandidateOf(Button::Focused());
  const Candidate* next = nullptr;
  const Candidate* first = &candidates_.front();
  // One pass finds both the first button overall and the closest one after the focus. Without a
  // focus nothing counts as after, so the first is returned.
  for (const Candidate& c : candidates_) {
    if (ReadsBefore(c.centre, first->centre)) first = &c;
    const bool after = from != nullptr && ReadsBefore(from->centre, c.centre);
    if (after && (next == nullptr || ReadsBefore(c.centre, next->centre))) next = &c;
  }
  // Past the last one, around to the first.
  return (next != nullptr ? next : first)->button;
}

}  // namespace engine
