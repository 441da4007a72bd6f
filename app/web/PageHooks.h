#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
class LogCapture;
}  // namespace engine

namespace app {

// What the page sees of the running game: calls from JavaScript that read its state as the
// scenario checks do, find where a button is on the canvas, switch the autopilot and set a
// stored value; and the saved data kept in the browser's storage after every committed write.
class PageHooks {
 public:
  explicit PageHooks(engine::Engine& engine);
  ~PageHooks();
  PageHooks(const PageHooks&) = delete;
  PageHooks& operator=(const PageHooks&) = delete;

  // After each frame: asks the page to store the data folder when a write was committed.
  void AfterFrame();

  // JSON {"holds":bool,"found":"..."} for the words of a scenario expectation, or {"error":".."}.
  std::string Expect(const std::string& words) const;
  // JSON {"x":..,"y":..} of the centre of an object's rectangle in page pixels, or {"error":..}.
  std::string Point(const std::string& path) const;
  // "" once set, else why not.
  std::string SetAutopilot(bool on);
  // Stores a value as the game's own settings do.
  void SetPref(const std::string& key, int value);

  static PageHooks* current;  // the one the page's calls reach

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::LogCapture> log_;
  std::uint64_t storedRevision_ = 0;
};

}  // namespace app
