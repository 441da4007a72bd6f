#pragma once

#include <vector>

namespace engine {
class CanvasGroup;
class Scene;
}  // namespace engine

namespace game {

// Keeps the race HUD's controls and hint lines off the picture while the replay viewer draws:
// its own control bar takes their place. Only the drawing changes: each part's fade is set to
// nothing for the draw and put back, bit for bit, at once, so the replayed race never sees it.
class RaceHudVeil {
 public:
  // Finds the parts in a freshly built race scene; none without one.
  void Attach(engine::Scene* scene);

  template <class Draw>
  void DrawWithout(Draw&& draw) {
    Hide();
    draw();
    Restore();
  }

 private:
  void Hide();
  void Restore();

  std::vector<engine::CanvasGroup*> groups_;
  std::vector<float> alphas_;
};

}  // namespace game
