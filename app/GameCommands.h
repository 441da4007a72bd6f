#pragma once

namespace engine {
class Engine;
}

namespace app {

class ScenarioRunner;

// The scenario commands that drive the game itself: "autopilot on|off".
void RegisterGameCommands(ScenarioRunner& runner, engine::Engine& engine);

}  // namespace app
