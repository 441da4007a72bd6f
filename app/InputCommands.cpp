/*
 * Lets a script press keys and tap UI objects. Keys go into the engine's own input for a frame to
 * read, while a tap goes straight to the UI before the command returns. Both handlers return an
 * empty string on success and a message otherwise.
 */
#include "app/InputCommands.h"

#include <array>
#include <memory>
#include <utility>

#include "app/ScenarioLookup.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace app {
namespace {

using engine::Key;

// Names match exactly, case included. The usage text in PressKey repeats them, so the two have to
// change together.
constexpr std::array<std::pair<std::string_view, Key>, 8> kKeyNames = {{
    {"Return", Key::Return},
    {"Escape", Key::Escape},
    {"Space", Key::Space},
    {"Tab", Key::Tab},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
}};

std::string PressKey(engine::Engine& engine, std::span<const ScriptToken> args) {
  if (args.size() != 1) return "usage: key Return|Escape|Space|Tab|Left|Right|Up|Down";
  for (const auto& [name, key] : kKeyNames) {
    if (args[0].text == name) {
      // Released at once, so the key is not left held in later frames.
      engine.input().SetKey(key, true);
      engine.input().SetKey(key, false);
      return "";
    }
  }
  return "unknown key " + args[0].text;
}

std::string Tap(engine::Engine& engine, engine::UiEventSystem& ui,
                std::span<const ScriptToken> args) {
  if (args.size() != 1) return "usage: tap <object path>";
  const Lookup<engine::GameObject> object = FindScriptObject(engine.scene(), args[0].text);
  if (object.found == nullptr) return object.error;
  const auto* rect = object.found->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return args[0].text + " has no RectTransform";
  const engine::RectTransform::Rect r = rect->CanvasRect();
  // A rectangle with x 100 and width 40 gives a centre x of 120.
  const engine::Vec2 centre(r.x + r.width * 0.5F, r.y + r.height * 0.5F);
  // Its own input, so the tap is routed once, now, and never again by a window's front end.
  engine::Input pointer;
  pointer.AddPointerEvent({0, engine::PointerEvent::Phase::Down, centre});
  pointer.AddPointerEvent({0, engine::PointerEvent::Phase::Up, centre});
  // An object was found above, so there is a scene to dereference.
  ui.Process(*engine.scene(), pointer);
  return "";
}

}  // namespace

void RegisterInputCommands(ScenarioRunner& runner, engine::Engine& engine) {
  runner.RegisterCommand(
      "key", [&engine](std::span<const ScriptToken> args) { return PressKey(engine, args); });
  // Shared by the handler, which keeps it alive after this function returns and uses the same
  // event system for each tap.
  auto ui = std::make_shared<engine::UiEventSystem>();
  runner.RegisterCommand(
      "tap", [&engine, ui](std::span<const ScriptToken> args) { return Tap(engine, *ui, args); });
}

}  // namespace app
