#pragma once

namespace engine {
class Engine;
}

namespace app {

class ScenarioRunner;

// Scenario commands that act as a player's hands: "key <name>" presses and releases a key (the
// next frame sees the press), "tap <object path>" puts a pointer down and up on the centre of
// the object's rectangle, through the same hit test as the mouse, so whatever covers the object
// takes the tap.
void RegisterInputCommands(ScenarioRunner& runner, engine::Engine& engine);

}  // namespace app
