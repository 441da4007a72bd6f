/*
 * Adds script commands that act on the running engine. Each handler checks for a single word, on
 * or off, before touching the game, and returns an empty string when done or a text saying why
 * not.
 */
#include "app/GameCommands.h"

#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/jetski/Autopilot.h"

namespace app {

std::string SetAutopilot(engine::Engine& engine, bool on) {
  // The scene is looked up again on each call, since it may have changed; with none loaded this
  // yields nullptr and the error below.
  auto* autopilot = engine.scene() ? engine.scene()->FindObjectOfType<game::Autopilot>() : nullptr;
  if (autopilot == nullptr) return "autopilot needs a race: no Autopilot in this scene";
  autopilot->SetEnabled(on);
  return "";
}

void RegisterGameCommands(ScenarioRunner& runner, engine::Engine& engine) {
  runner.RegisterCommand("autopilot", [&engine](std::span<const ScriptToken> args) -> std::string {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off")) {
      return "usage: autopilot on|off";
    }
    return SetAutopilot(engine, args[0].text == "on");
  });
  runner.RegisterCommand("touch", [&engine](std::span<const ScriptToken> args) -> std::string {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off")) {
      return "usage: touch on|off";
    }
    engine.input().SetUsingTouch(args[0].text == "on");
    return "";
  });
}

}  // namespace app
