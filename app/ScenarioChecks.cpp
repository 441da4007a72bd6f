/*
 * Turns the words of an expectation into a check that can be run later against the engine.
 * ParseExpectation finds the kind in a table, compares the number of arguments and passes them to
 * that kind's parser, which validates what it can and captures copies in a closure. Running the
 * closure reads the live state again, so one expectation can be checked repeatedly while the game
 * changes. Malformed words give an error and no expectation; something missing at check time gives
 * a failed outcome whose found text says what was missing.
 */
#include "app/ScenarioChecks.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

#include "app/ScenarioLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/state/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Args = std::span<const ScriptToken>;
using Outcome = Expectation::Outcome;

ParsedExpectation Made(std::string subject, std::string expected,
                       std::function<Outcome(const ScenarioContext&)> check) {
  return {Expectation{std::move(subject), std::move(expected), std::move(check)}, ""};
}

ParsedExpectation Invalid(std::string error) { return {std::nullopt, std::move(error)}; }

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Default stream formatting keeps six significant digits, so 0.1234567 prints as 0.123457. Use the
// result for reports, not for comparing: two unequal numbers can print alike.
std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Field texts match exactly, or as numbers when both read as numbers ("0.50" and "0.5").
bool SameFieldValue(const std::string& expected, const std::string& found) {
  if (expected == found) return true;
  double a = 0.0;
  double b = 0.0;
  // Narrowing to float lets a short decimal match a float written out in full: "0.1" and
  // "0.10000000149" differ as doubles but become the same float. If either text is no finite
  // number, only the exact match above counts.
  return ReadNumber(expected, a) && ReadNumber(found, b) &&
         static_cast<float>(a) == static_cast<float>(b);
}

// The object an expectation looks at; its error becomes the text found.
template <class Read>
Outcome OnObject(const ScenarioContext& c, const std::string& path, Read read) {
  // The path is resolved on every run, so no object pointer is kept between checks. `read` is
  // called before this returns, which is why the callers' inner lambdas may capture by reference.
  const Lookup<engine::GameObject> object = FindScriptObject(c.engine.scene(), path);
  if (object.found == nullptr) return {false, object.error};
  return read(*object.found);
}

ParsedExpectation ParseText(Args args) {
  // The strings are copied because args only views the caller's tokens, while the closure made
  // from them can outlive those tokens.
  const std::string path = args[0].text;
  const std::string want = args[1].text;
  return Made("text " + path, Quote(want), [path, want](const ScenarioContext& c) {
    return OnObject(c, path, [&](engine::GameObject& object) -> Outcome {
      const auto* text = object.GetComponent<engine::Text>();
      if (text == nullptr) return {false, path + " has no Text"};
      return {text->text == want, Quote(text->text)};
    });
  });
}

ParsedExpectation ParseActive(Args args) {
  bool want = false;
  // Only the token's text is looked at, so a quoted "true" is accepted like a bare one. A wrong
  // word is reported now, before any check is made.
  if (!ReadBool(args[1].text, want)) return Invalid("expected true or false, not " + args[1].text);
  const std::string path = args[0].text;
  return Made("active " + path, BoolText(want), [path, want](const ScenarioContext& c) {
    return OnObject(c, path, [&](engine::GameObject& object) -> Outcome {
      return {object.activeInHierarchy() == want, BoolText(object.activeInHierarchy())};
    });
  });
}

// "<kind> <object path> true|false" on the object's Button; `read` gives the flag and the text
// reported as found.
template <class Read>
ParsedExpectation ButtonFlag(Args args, std::string_view kind, Read read) {
  bool want = false;
  if (!ReadBool(args[1].text, want)) return Invalid("expected true or false, not " + args[1].text);
  const std::string path = args[0].text;
  return Made(std::string(kind) + " " + path, BoolText(want),
              [path, want, read](const ScenarioContext& c) {
                return OnObject(c, path, [&](engine::GameObject& object) -> Outcome {
                  const auto* button = object.GetComponent<engine::Button>();
                  if (button == nullptr) return {false, path + " has no Button"};
                  // The flag alone decides the outcome and the text is only reported, so a kind
                  // can explain more than true or false.
                  const auto [flag, found] = read(*button);
                  return {flag == want, found};
                });
              });
}

ParsedExpectation ParseInteractable(Args args) {
  return ButtonFlag(args, "interactable", [](const engine::Button& button) {
    return std::pair{button.interactable, BoolText(button.interactable)};
  });
}

ParsedExpectation ParseFocused(Args args) {
  return ButtonFlag(args, "focused", [](const engine::Button& button) {
    // Focus may be on no button at all. Then `focused Menu/Play false` holds, with "no focus" as
    // the text found, and the same line with true fails.
    const engine::Button* focused = engine::Button::Focused();
    return std::pair{focused == &button, focused == nullptr
                                             ? std::string("no focus")
                                             : "focus on " + focused->gameObject().Path()};
  });
}

ParsedExpectation ParsePref(Args args) {
  int want = 0;
  if (!ReadInt(args[1].text, want)) return Invalid("expected a whole number, not " + args[1].text);
  const std::string key = args[0].text;
  return Made("pref " + key, std::to_string(want),
              [key, want](const ScenarioContext& c) -> Outcome {
                const engine::PreferenceStore& prefs = c.engine.prefs();
                // Tested before reading because the fallback below is 0: without this, an unset
                // key would satisfy `pref <key> 0`.
                if (!prefs.HasKey(key)) return {false, "not set"};
                const int value = prefs.GetInt(key, 0);
                return {value == want, std::to_string(value)};
              });
}

ParsedExpectation ParseLog(Args args) {
  const std::string want = args[0].text;
  return Made("log", Quote(want), [want](const ScenarioContext& c) -> Outcome {
    if (c.log.Contains(want)) return {true, Quote(want)};
    return {false, "no such line since the script began"};
  });
}

ParsedExpectation ParseEvent(Args args) {
  const std::string want = args[0].text;
  return Made("event", Quote(want), [want](const ScenarioContext& c) -> Outcome {
    // The count since the start can exceed the events still kept, and the smaller of the two keeps
    // `first` from falling before the beginning. With 10 kept and 3 since the start, the last 3
    // are searched; with 10 kept and 25 since the start, all 10 are, and an event no longer kept
    // is not found.
    const std::size_t recent = std::min(c.eventsSinceStart, c.events.size());
    const auto first = c.events.end() - static_cast<std::ptrdiff_t>(recent);
    if (std::find(first, c.events.end(), want) != c.events.end()) return {true, Quote(want)};
    return {false, "no such event since the script began"};
  });
}

ParsedExpectation ParseTimeScale(Args args) {
  double want = 0.0;
  if (!ReadNumber(args[0].text, want)) return Invalid("expected a number, not " + args[0].text);
  return Made("timescale", NumberText(want), [want](const ScenarioContext& c) -> Outcome {
    const double scale = c.engine.time().timeScale;
    // Compared as floats, so a scale of 0.1 that has passed through a float (0.100000001490116 as
    // a double) still equals the 0.1 read from the script.
    return {static_cast<float>(scale) == static_cast<float>(want), NumberText(scale)};
  });
}

ParsedExpectation ParseScene(Args args) {
  int want = 0;
  if (!ReadInt(args[0].text, want)) return Invalid("expected a build index, not " + args[0].text);
  return Made("scene", std::to_string(want), [want](const ScenarioContext& c) -> Outcome {
    const engine::Scene* scene = c.engine.scene();
    // Without a scene there is no index to compare, so the check fails whatever number was asked
    // for.
    if (scene == nullptr) return {false, "no scene is loaded"};
    return {scene->buildIndex() == want, std::to_string(scene->buildIndex())};
  });
}

ParsedExpectation ParseField(Args args) {
  const std::string path = args[0].text;
  const std::string member = args[1].text;
  const std::size_t dot = member.find('.');
  // Both sides of the first dot must hold something: "speed", ".speed" and "Body." are refused.
  // Later dots stay in the field name, so "Body.a.b" gives the type "Body" and the field "a.b".
  if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
    return Invalid("expected <Component>.<field>, not " + member);
  }
  const std::string type = member.substr(0, dot);
  const std::string field = member.substr(dot + 1);
  // Kept as text, since the words alone do not tell the field's type; SameFieldValue decides at
  // check time whether to compare as numbers.
  const std::string want = args[2].text;
  return Made("field " + path + " " + member, want,
              [path, type, field, want](const ScenarioContext& c) -> Outcome {
                const Lookup<engine::Component> component =
                    FindScriptComponent(c.engine.scene(), path, type);
                if (component.found == nullptr) return {false, component.error};
                const std::optional<std::string> text =
                    engine::ReadFieldText(*component.found, field);
                // A misspelt field shows up only here, as a failed outcome rather than a parse
                // error, because the field is read from a live component.
                if (!text) return {false, type + " has no field " + field};
                return {SameFieldValue(want, *text), *text};
              });
}

// The angle between the object's up axis and world up, below a limit in degrees.
ParsedExpectation ParseTilt(Args args) {
  double limit = 0.0;
  if (args[1].text != "below") return Invalid("the form is tilt <object path> below <degrees>");
  if (!ReadNumber(args[2].text, limit)) return Invalid("expected degrees, not " + args[2].text);
  const std::string path = args[0].text;
  return Made(
      "tilt " + path, "below " + NumberText(limit), [path, limit](const ScenarioContext& c) {
        return OnObject(c, path, [&](engine::GameObject& object) -> Outcome {
          // The angle ignores heading: turning about the vertical leaves it at 0, lying on a side
          // gives 90 and upside down gives 180.
          const float tilt = engine::AngleBetween(object.transform().up(), engine::Vec3(0, 1, 0));
          // The limit itself does not pass: exactly 30 degrees fails `below 30`. The reported
          // angle is rounded, so a failure slightly above the limit can also read "30 degrees".
          return {tilt < limit, NumberText(tilt) + " degrees"};
        });
      });
}

// One row of the table. The arity counts the words after the kind, and the parsers index their
// arguments without checking, so it must cover the highest index its parser uses: ParseTilt reads
// args[2] and needs 3.
struct Kind {
  std::string_view name;
  std::size_t arity;
  std::string_view usage;
  ParsedExpectation (*parse)(Args);
};

// A new kind needs a parser and a row here. Names must stay unique, because the search stops at
// the first match.
constexpr std::array kKinds = {
    Kind{"text", 2, "text <object path> \"<text>\"", ParseText},
    Kind{"active", 2, "active <object path> true|false", ParseActive},
    Kind{"interactable", 2, "interactable <object path> true|false", ParseInteractable},
    Kind{"focused", 2, "focused <object path> true|false", ParseFocused},
    Kind{"pref", 2, "pref <key> <int>", ParsePref},
    Kind{"log", 1, "log \"<exact text>\"", ParseLog},
    Kind{"event", 1, "event \"<exact name>\"", ParseEvent},
    Kind{"timescale", 1, "timescale <value>", ParseTimeScale},
    Kind{"scene", 1, "scene <build index>", ParseScene},
    Kind{"field", 3, "field <object path> <Component>.<field> <value>", ParseField},
    Kind{"tilt", 3, "tilt <object path> below <degrees>", ParseTilt},
};

}  // namespace

ParsedExpectation ParseExpectation(std::span<const ScriptToken> words) {
  if (words.empty()) return Invalid("an expectation needs a kind (text, active, pref, ...)");
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                 [&](const Kind& k) { return k.name == words[0].text; });
  if (kind == kKinds.end()) return Invalid("unknown expectation " + words[0].text);
  // The empty case has already returned, so the subtraction cannot wrap. `text Menu/Title` leaves
  // 1 word where 2 are needed and is answered with the usage text.
  if (words.size() - 1 != kind->arity) return Invalid("the form is " + std::string(kind->usage));
  return kind->parse(words.subspan(1));
}

}  // namespace app
