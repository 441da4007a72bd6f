#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/ScenarioChecks.h"
#include "app/ScriptTokens.h"

namespace engine {
class Engine;
class LocalAnalyticsService;
class LogCapture;
}  // namespace engine

namespace app {

// Drives a running engine from a scenario script, one command a line (docs/scenarios.md).
// Every expectation is one check; a failed check reports its line, what was expected and what
// was found, and the script goes on. A command that cannot run is reported, counts as failed and
// ends the script. The report ends with the line "N passed, N failed".
class ScenarioRunner {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  // Runs one frame of kFrameTime real seconds; false when the game is closing.
  using FrameStep = std::function<bool()>;
  // Runs a command given the words after its name; returns why it could not run, or "".
  using Command = std::function<std::string(std::span<const ScriptToken> args)>;

  // Without a frame step, frames are plain engine frames.
  ScenarioRunner(engine::Engine& engine, std::ostream& report, FrameStep step = {});
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Adds a command or replaces a built-in one (the game brings "autopilot").
  void RegisterCommand(std::string name, Command command);

  // True when every check passed and every command ran.
  bool Run(std::istream& script);
  bool RunFile(const std::filesystem::path& file);

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  void RegisterBuiltIns();
  // False when the line's command could not run.
  bool RunLine(std::string_view text);
  void ReportError(const std::string& error);
  void Finish();

  std::string RunFrames(long long count);
  std::string Load(std::span<const ScriptToken> args);
  std::string Wait(std::span<const ScriptToken> args);
  std::string WaitUntil(std::span<const ScriptToken> args);
  std::string WaitReal(std::span<const ScriptToken> args);
  std::string Click(std::span<const ScriptToken> args);
  std::string Axis(std::span<const ScriptToken> args);
  std::string Call(std::span<const ScriptToken> args);
  std::string Place(std::span<const ScriptToken> args);
  std::string Pref(std::span<const ScriptToken> args);
  std::string Expect(std::span<const ScriptToken> args);
  void Record(const std::string& command, const Expectation& expectation,
              const Expectation::Outcome& outcome, const std::string& condition);
  ScenarioContext Context() const;
  std::string LastErrorLine() const;

  engine::Engine& engine_;
  // Scenarios run on the local stand-in, whose events they check.
  const engine::LocalAnalyticsService& analytics_;
  std::ostream& report_;
  FrameStep step_;
  std::map<std::string, Command, std::less<>> commands_;
  std::unique_ptr<engine::LogCapture> log_;
  std::size_t firstEvent_ = 0;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace app
