/*
 * Runs a script against the engine line by line: Run reads a line, RunLine splits it and looks up
 * the first word in commands_, and the command gets the remaining words. A command returns "" when
 * it ran, or a reason that is reported, counted as failed and ends the script; an expectation that
 * does not hold is counted by Record and the script goes on. Game time passes through step_, one
 * frame a call. The log capture lives from the start of Run to Finish, so Context and
 * LastErrorLine must not be used outside a run.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "app/ScenarioLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/state/PreferenceStore.h"
#include "engine/ui/Button.h"

namespace app {
namespace {

using Args = std::span<const ScriptToken>;

constexpr std::string_view kRunEnded = "the run ended before the script did";
// A day of frames; longer waits are typing mistakes that would hang the run.
constexpr double kMaxWaitSeconds = 86400.0;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Callers try ReadNumber first, so that a word that is no number gets the usage text and a number
// out of range gets the range text.
bool ReadWait(const ScriptToken& token, double& seconds) {
  return ReadNumber(token.text, seconds) && seconds >= 0.0 && seconds <= kMaxWaitSeconds;
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6 of a frame) is 1, and 0.008 s
// (0.48) is none.
long long FramesFor(double seconds) { return std::llround(seconds / ScenarioRunner::kFrameTime); }

std::string Usage(std::string_view form) { return "the form is " + std::string(form); }

// A call argument: quoted words are texts; bare ones are bools, ints, numbers, else texts.
engine::OperationArg ReadArgument(const ScriptToken& token) {
  if (token.quoted) return token.text;
  bool flag = false;
  if (ReadBool(token.text, flag)) return flag;
  int whole = 0;
  // Ints go before numbers because ReadNumber accepts them too: 5 becomes an int and 5.0 a float.
  // A whole number too large for an int, such as 3000000000, falls through to float.
  if (ReadInt(token.text, whole)) return whole;
  double number = 0.0;
  if (ReadNumber(token.text, number)) return static_cast<float>(number);
  return token.text;
}

}  // namespace

// The cast to a reference throws std::bad_cast when the engine has another analytics service, so a
// runner cannot exist without the local one.
ScenarioRunner::ScenarioRunner(engine::Engine& engine, std::ostream& report, FrameStep step)
    : engine_(engine),
      analytics_(dynamic_cast<const engine::LocalAnalyticsService&>(engine.analytics())),
      report_(report),
      step_(std::move(step)) {
  if (!step_) {
    // This step and the built-in commands capture this, so the runner has to stay at its address;
    // its deleted copy operations ensure that.
    step_ = [this] {
      engine_.RunFrame(kFrameTime);
      return true;
    };
  }
  RegisterBuiltIns();
}

// Defined here because unique_ptr needs the complete LogCapture to destroy it, and the header only
// declares that class.
ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::RegisterCommand(std::string name, Command command) {
  // Assignment through operator[] replaces a command of the same name, where insert would keep the
  // old one. The constructor registers the built-ins, so later registrations win over them.
  commands_[std::move(name)] = std::move(command);
}

void ScenarioRunner::RegisterBuiltIns() {
  auto bind = [this](std::string (ScenarioRunner::*method)(Args)) {
    return [this, method](Args args) { return (this->*method)(args); };
  };
  RegisterCommand("pref", bind(&ScenarioRunner::Pref));
  RegisterCommand("load", bind(&ScenarioRunner::Load));
  RegisterCommand("wait", bind(&ScenarioRunner::Wait));
  RegisterCommand("wait-until", bind(&ScenarioRunner::WaitUntil));
  RegisterCommand("wait-real", bind(&ScenarioRunner::WaitReal));
  RegisterCommand("click", bind(&ScenarioRunner::Click));
  RegisterCommand("axis", bind(&ScenarioRunner::Axis));
  RegisterCommand("call", bind(&ScenarioRunner::Call));
  RegisterCommand("place", bind(&ScenarioRunner::Place));
  RegisterCommand("expect", bind(&ScenarioRunner::Expect));
  RegisterCommand("autopilot", [](Args) { return std::string("autopilot is not available yet"); });
  // A windowed run replaces this with a real capture.
  RegisterCommand("screenshot", [](Args args) {
    return args.size() == 1 ? std::string("screenshot needs a window") : Usage("screenshot FILE");
  });
}

bool ScenarioRunner::Run(std::istream& script) {
  log_ = std::make_unique<engine::LogCapture>();
  // Earlier events are left out by count: with 7 events now and 10 at a later check, Context
  // reports 3 since the start.
  firstEvent_ = analytics_.eventCount();
  std::string text;
  while (std::getline(script, text)) {
    ++line_;
    // Some editors start a UTF-8 file with an invisible byte-order mark.
    if (line_ == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    // A failed expectation still returns true here; false means that the line could not be split,
    // named no known command or held a command that could not run. Finish follows in both cases,
    // so the totals are printed after an early end too.
    if (!RunLine(text)) break;
  }
  Finish();
  return failed_ == 0;
}

bool ScenarioRunner::RunFile(const std::filesystem::path& file) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and only reading it fails, which would pass as an
  // empty script. If the query itself fails it returns false, and the open below decides.
  if (std::filesystem::is_directory(file, ec)) {
    ReportError("the scenario file " + file.string() + " is a folder");
    Finish();
    return false;
  }
  std::ifstream script(file);
  if (!script) {
    ReportError("cannot read the scenario file " + file.string());
    Finish();
    return false;
  }
  return Run(script);
}

bool ScenarioRunner::RunLine(std::string_view text) {
  const ScriptLine line = SplitScriptLine(text);
  if (!line.error.empty()) {
    ReportError(line.error);
    return false;
  }
  // Blank lines and lines with just a comment have no words. Returning here also ensures that
  // front() and subspan(1) below have a first word to work on.
  if (line.tokens.empty()) return true;
  const std::string& name = line.tokens.front().text;
  const auto command = commands_.find(name);
  if (command == commands_.end()) {
    ReportError("unknown command " + name);
    return false;
  }
  // The arguments are a view into line and end with this call, so a command that keeps a word must
  // copy it.
  const std::string error = command->second(Args(line.tokens).subspan(1));
  if (error.empty()) return true;
  ReportError(name + ": " + error);
  return false;
}

void ScenarioRunner::ReportError(const std::string& error) {
  ++failed_;
  // line_ is 0 until Run has read a line, so errors about the scenario file itself carry no line
  // number.
  if (line_ > 0) report_ << "line " << line_ << ": ";
  report_ << "error: " << error << '\n';
}

void ScenarioRunner::Finish() {
  report_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
  log_.reset();
}

ScenarioContext ScenarioRunner::Context() const {
  return {engine_, *log_, analytics_.Events(), analytics_.eventCount() - firstEvent_};
}

std::string ScenarioRunner::LastErrorLine() const {
  const auto& lines = log_->Lines();
  // Searches from the end, so the result is the latest error captured in this run, or "" if there
  // is none.
  const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const auto& line) {
    return line.level == engine::LogLevel::Error;
  });
  return last == lines.rend() ? "" : last->text;
}

std::string ScenarioRunner::RunFrames(long long count) {
  for (long long i = 0; i < count; ++i) {
    if (!step_()) return std::string(kRunEnded);
  }
  return "";
}

std::string ScenarioRunner::Pref(Args args) {
  int value = 0;
  if (args.size() != 2 || !ReadInt(args[1].text, value)) return Usage("pref <key> <int>");
  engine_.prefs().SetInt(args[0].text, value);
  return "";
}

std::string ScenarioRunner::Load(Args args) {
  int index = 0;
  if (args.size() != 1 || !ReadInt(args[0].text, index)) return Usage("load <build index>");
  // The load happens at the end of the frame that follows the request.
  engine_.LoadScene(index);
  if (std::string error = RunFrames(1); !error.empty()) return error;
  const engine::Scene* scene = engine_.scene();
  // The load is judged by the scene present after the frame: no scene, or one with another build
  // index, counts as not loaded.
  if (scene != nullptr && scene->buildIndex() == index) return "";
  const std::string reason = LastErrorLine();
  return "scene " + std::to_string(index) + " did not load" + (reason.empty() ? "" : ": " + reason);
}

std::string ScenarioRunner::Wait(Args args) {
  double seconds = 0.0;
  if (args.size() != 1 || !ReadNumber(args[0].text, seconds)) return Usage("wait <seconds>");
  if (!ReadWait(args[0], seconds)) return "waits are 0 to 86400 seconds, not " + args[0].text;
  return RunFrames(FramesFor(seconds));
}

std::string ScenarioRunner::WaitReal(Args args) {
  double seconds = 0.0;
  if (args.size() != 1 || !ReadNumber(args[0].text, seconds)) return Usage("wait-real <seconds>");
  if (!ReadWait(args[0], seconds)) return "waits are 0 to 86400 seconds, not " + args[0].text;
  // Each frame waits for its turn on the wall clock, so a real server's answers arrive during
  // the wait as they would in play.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const long long count = FramesFor(seconds);
  for (long long i = 0; i < count; ++i) {
    // Each due time is counted from start rather than from the previous frame, so small delays do
    // not add up. After a slow frame the next due times may have passed already, and those frames
    // run at once until the wait has caught up. For 1 s, frame 0 is due immediately and the last,
    // frame 59, at 59/60 s.
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(i) * kFrameTime)));
    if (!step_()) return std::string(kRunEnded);
  }
  return "";
}

std::string ScenarioRunner::WaitUntil(Args args) {
  double timeout = 0.0;
  const std::size_t n = args.size();
  // The timeout is taken from the end of the line, whatever the expectation's own length. For
  // `text A/B "Go" timeout 5` n is 5, and the first 3 words go to ParseExpectation. Testing n < 3
  // first keeps n - 2 from wrapping around.
  if (n < 3 || args[n - 2].text != "timeout" || !ReadNumber(args[n - 1].text, timeout)) {
    return Usage("wait-until <expectation> timeout <seconds>");
  }
  if (!ReadWait(args[n - 1], timeout)) {
    return "timeouts are 0 to 86400 seconds, not " + args[n - 1].text;
  }
  const ParsedExpectation parsed = ParseExpectation(args.first(n - 2));
  if (!parsed.expectation) return parsed.error;
  const Expectation& expectation = *parsed.expectation;
  const long long frames = FramesFor(timeout);
  // Checking before the first frame means that a condition that already holds costs no frame, and
  // that a timeout of 0 still checks once.
  Expectation::Outcome outcome = expectation.check(Context());
  for (long long i = 0; i < frames && !outcome.holds; ++i) {
    if (!step_()) return std::string(kRunEnded);
    // The context is built anew for each check because its event count is a snapshot.
    outcome = expectation.check(Context());
  }
  // Running out of time is a failed check, not a command that could not run, so "" is returned and
  // the script goes on.
  Record("wait-until", expectation, outcome, " within " + args[n - 1].text + " s");
  return "";
}

std::string ScenarioRunner::Expect(Args args) {
  const ParsedExpectation parsed = ParseExpectation(args);
  // Words that form no expectation end the script, unlike an expectation that is read but does not
  // hold.
  if (!parsed.expectation) return parsed.error;
  Record("expect", *parsed.expectation, parsed.expectation->check(Context()), "");
  return "";
}

void ScenarioRunner::Record(const std::string& command, const Expectation& expectation,
                            const Expectation::Outcome& outcome, const std::string& condition) {
  if (outcome.holds) {
    ++passed_;
    return;
  }
  ++failed_;
  report_ << "line " << line_ << ": " << command << " " << expectation.subject << ": expected "
          << expectation.expected << condition << ", found " << outcome.found << '\n';
}

std::string ScenarioRunner::Click(Args args) {
  if (args.size() != 1) return Usage("click <object path>");
  const Lookup<engine::GameObject> object = FindScriptObject(engine_.scene(), args[0].text);
  if (object.found == nullptr) return object.error;
  auto* button = object.found->GetComponent<engine::Button>();
  if (button == nullptr) return args[0].text + " has no Button";
  // FindScriptObject also returns inactive objects, so this state has to be tested here, before
  // Click is called on the button directly.
  if (!object.found->activeInHierarchy()) return args[0].text + " is inactive";
  if (!button->interactable) return args[0].text + " is not interactable";
  button->Click();
  return "";
}

std::string ScenarioRunner::Axis(Args args) {
  double value = 0.0;
  if (args.size() != 2 || !ReadNumber(args[1].text, value)) return Usage("axis <name> <value>");
  engine_.input().SetAxis(args[0].text, static_cast<float>(value));
  return "";
}

std::string ScenarioRunner::Call(Args args) {
  if (args.size() != 2 && args.size() != 3) {
    return Usage("call <object path> <Component>.<operation> [argument]");
  }
  const std::string& member = args[1].text;
  // The first dot splits the word: "Menu.Open.Now" would give the type "Menu" and the operation
  // "Open.Now".
  const std::size_t dot = member.find('.');
  if (dot == std::string::npos) return "expected <Component>.<operation>, not " + member;
  const std::string type = member.substr(0, dot);
  const std::string operation = member.substr(dot + 1);
  const Lookup<engine::Component> component =
      FindScriptComponent(engine_.scene(), args[0].text, type);
  if (component.found == nullptr) return component.error;
  const engine::OperationArg argument =
      args.size() == 3 ? ReadArgument(args[2]) : engine::OperationArg{};
  engine::OperationTable operations;
  component.found->DescribeOperations(operations);
  // Tested before the start check below, so a misspelled operation is reported as such and not as
  // a component that has not started.
  if (!operations.Has(operation)) return type + " has no operation " + operation;
  // Operations may rely on what Start sets up, and a scene starts a frame after it loads. (A
  // component on an inactive object starts only once shown; calls may be what shows it.)
  const engine::Component& target = *component.found;
  if (target.gameObject().activeInHierarchy() && target.enabled() && !target.hasStarted()) {
    return args[0].text + " " + type + " has not started yet; wait a frame after load";
  }
  switch (operations.Call(operation, argument)) {
    case engine::OperationTable::CallResult::Done:
      return "";
    case engine::OperationTable::CallResult::UnknownOperation:
      return type + " has no operation " + operation;
    case engine::OperationTable::CallResult::WrongArgument:
      return member + " cannot take the argument " + engine::ToString(argument);
  }
  return "";
}

std::string ScenarioRunner::Place(Args args) {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  // All three coordinates are read before the lookup, so a malformed line moves nothing.
  if (args.size() != 4 || !ReadNumber(args[1].text, x) || !ReadNumber(args[2].text, y) ||
      !ReadNumber(args[3].text, z)) {
    return Usage("place <object path> <x> <y> <z>");
  }
  const Lookup<engine::GameObject> object = FindScriptObject(engine_.scene(), args[0].text);
  if (object.found == nullptr) return object.error;
  object.found->transform().SetPosition(
      engine::Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
  return "";
}

}  // namespace app
