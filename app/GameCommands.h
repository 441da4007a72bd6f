#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

class ScenarioRunner;

// The scenario commands that drive the game itself: "autopilot on|off".
void RegisterGameCommands(ScenarioRunner& runner, engine::Engine& engine);
// Switches the player's autopilot in the running race; "" once done, else why not.
std::string SetAutopilot(engine::Engine& engine, bool on);

}  // namespace app
