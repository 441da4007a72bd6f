#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Button;

// Menus without a pointer: a visible focus on one button of the screen on top, moved by the
// arrow keys (or d-pad) to the nearest button in that direction (within 45 degrees when there
// is one, else anywhere on that side, so every button can be reached) and by Tab in reading
// order; when the focused button goes (an overlay opens over it, a screen is left), it is
// remembered, and the focus goes back to it once it can be pressed again;
// Return presses it, Escape presses the first listed back button that can be pressed. Only
// buttons that a pointer could press count: active, interactable and not covered by anything
// drawn above their centre, so a covering fade or an open overlay takes the focus with it.
class FocusNavigator : public Component {
  ENGINE_COMPONENT(FocusNavigator)
 public:
  // Rechecked this often even without keys, so the focus follows screens that change.
  static constexpr int kRecheckFrames = 6;
  // How many screens deep the focus remembers where to go back to.
  static constexpr std::size_t kReturnDepth = 8;

  // Where the focus goes first on a screen: the first of these that can be pressed.
  std::vector<Button*> firstChoices;
  // What Escape presses: the first of these that can be pressed.
  std::vector<Button*> backButtons;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("firstChoices", firstChoices);
    v.Visit("backButtons", backButtons);
  }
  void Update() override;
  void OnDisable() override;

 private:
  enum class Move { None, Left, Right, Up, Down, Next };
  struct Candidate {
    Button* button;
    Vec2 centre;
  };

  void FindCandidates();
  bool IsCandidate(const Button* button) const;
  const Candidate* CandidateOf(const Button* button) const;
  Button* FocusAfterLosing(Button* lost);
  Button* FirstChoice() const;
  Button* Nearest(Move move) const;
  Button* NextInReadingOrder() const;

  UiDrawList list_;
  std::vector<Candidate> candidates_;
  // Buttons that lost the focus to a screen above them, oldest first. Compared, never followed:
  // one may be gone.
  std::vector<Button*> returnTo_;
  int framesToRecheck_ = 0;
};

}  // namespace engine
