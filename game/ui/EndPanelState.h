#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class UIController;

// What an end panel showed: which panel, the text and colour of each of its lines and which of
// its parts were on. Kept when the player leaves the panel for the replay viewer, and put back
// on the race scene that replayed the race when the player comes back, so the panel reads as
// it did: the time, the coins, the best time and the buttons the race gave.
struct EndPanelState {
  struct Line {
    std::string path;  // from the panel
    std::string text;
    engine::Color color{1.0F};
  };
  struct Part {
    std::string path;
    bool active = false;
  };

  bool won = false;
  std::vector<Line> lines;
  std::vector<Part> parts;

  static EndPanelState Of(const UIController& ui, bool won);
  // Opens that panel as it was, with the focus on WATCH REPLAY, the way the player left it.
  void ShowOn(UIController& ui) const;
};

}  // namespace game
