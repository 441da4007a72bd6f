/*
 * Lets the web page question and steer the running game. The exported C functions forward to the
 * PageHooks instance in `current`; without one they answer with an error, or do nothing when
 * setting a preference. Expect and Point answer in JSON, SetAutopilot in plain text that is empty
 * on success. Apart from these calls, AfterFrame has the page store the data folder after
 * preferences change.
 */
#include "app/web/PageHooks.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "app/GameCommands.h"
#include "app/ScenarioChecks.h"
#include "app/ScenarioLookup.h"
#include "app/ScriptTokens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Platform.h"
#include "engine/render/CanvasViewport.h"
#include "engine/state/PreferenceStore.h"

namespace app {

PageHooks* PageHooks::current = nullptr;

// Starting from the present revision keeps preferences that were already there from counting as a
// change to store.
PageHooks::PageHooks(engine::Engine& engine)
    : engine_(engine),
      log_(std::make_unique<engine::LogCapture>()),
      storedRevision_(engine.prefs().revision()) {
  current = this;
}

// Clears the pointer whichever instance it names, so only one may exist at a time.
PageHooks::~PageHooks() { current = nullptr; }

void PageHooks::AfterFrame() {
  const engine::PreferenceStore& prefs = engine_.prefs();
  // While writes are pending the new revision is not recorded, so the next frame tries again and
  // the folder is stored only after they finish.
  if (prefs.revision() == storedRevision_ || prefs.HasPendingWrites()) return;
  storedRevision_ = prefs.revision();
  EM_ASM({ Module.storeDataFolder(); });
}

std::string PageHooks::Expect(const std::string& words) const {
  const ScriptLine line = SplitScriptLine(words);
  if (!line.error.empty()) return nlohmann::json{{"error", line.error}}.dump();
  const ParsedExpectation parsed = ParseExpectation(line.tokens);
  if (!parsed.expectation) return nlohmann::json{{"error", parsed.error}}.dump();
  // Casting to a reference throws std::bad_cast if the engine runs with another analytics service.
  const auto& analytics = dynamic_cast<const engine::LocalAnalyticsService&>(engine_.analytics());
  const ScenarioContext context{engine_, *log_, analytics.Events(), analytics.eventCount()};
  const Expectation::Outcome outcome = parsed.expectation->check(context);
  return nlohmann::json{{"holds", outcome.holds}, {"found", outcome.found}}.dump();
}

std::string PageHooks::Point(const std::string& path) const {
  const Lookup<engine::GameObject> object = FindScriptObject(engine_.scene(), path);
  if (object.found == nullptr) return nlohmann::json{{"error", object.error}}.dump();
  const auto* rect = object.found->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return nlohmann::json{{"error", path + " has no RectTransform"}}.dump();
  const engine::RectTransform::Rect r = rect->CanvasRect();
  const auto view =
      engine::CanvasViewport::Fit(static_cast<float>(engine_.platform().ScreenWidth()),
                                  static_cast<float>(engine_.platform().ScreenHeight()));
  const engine::Vec2 centre =
      view.CanvasToPixels(engine::Vec2(r.x + r.width * 0.5F, r.y + r.height * 0.5F));
  // Flips y to count from the opposite edge: on a surface 720 high, a centre at 100 is returned as
  // 620.
  return nlohmann::json{{"x", centre.x}, {"y", view.surface.y - centre.y}}.dump();
}

std::string PageHooks::SetAutopilot(bool on) { return app::SetAutopilot(engine_, on); }

void PageHooks::SetPref(const std::string& key, int value) { engine_.prefs().SetInt(key, value); }

}  // namespace app

// The page's calls. Each answer stays valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* jetski_expect(const char* words) {
  // Static so that the returned pointer stays valid after the return; the next call to this
  // function overwrites the text.
  static std::string answer;
  answer = app::PageHooks::current ? app::PageHooks::current->Expect(words)
                                   : R"({"error":"the game is not running"})";
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* jetski_point(const char* path) {
  static std::string answer;
  answer = app::PageHooks::current ? app::PageHooks::current->Point(path)
                                   : R"({"error":"the game is not running"})";
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* jetski_autopilot(int on) {
  static std::string answer;
  answer = app::PageHooks::current ? app::PageHooks::current->SetAutopilot(on != 0)
                                   : "the game is not running";
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void jetski_set_pref(const char* key, int value) {
  // This only sets the value; asking the page to store it is left to AfterFrame.
  if (app::PageHooks::current) app::PageHooks::current->SetPref(key, value);
}

}  // extern "C"
