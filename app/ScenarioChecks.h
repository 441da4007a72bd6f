#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ScriptTokens.h"

namespace engine {
class Engine;
class LogCapture;
}  // namespace engine

namespace app {

// What a check may look at: the running engine, and the log lines and analytics events since
// the script began.
struct ScenarioContext {
  engine::Engine& engine;
  const engine::LogCapture& log;
  const std::vector<std::string>& events;  // the most recent ones
  std::size_t eventsSinceStart = 0;
};

// One expectation of a script: what it looks at ("text Menu/Title"), the value it expects, and
// how to read the value found.
struct Expectation {
  struct Outcome {
    bool holds = false;
    std::string found;
  };
  std::string subject;
  std::string expected;
  std::function<Outcome(const ScenarioContext&)> check;
};

struct ParsedExpectation {
  std::optional<Expectation> expectation;
  std::string error;  // why the words are not an expectation
};

// Reads the words after "expect" (or "wait-until"): a kind and its arguments, e.g.
// `text Menu/Title "Jet Ski Stunt Racing"`.
ParsedExpectation ParseExpectation(std::span<const ScriptToken> words);

}  // namespace app
