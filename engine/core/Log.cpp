#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Locked by every call: the sound device opens on a thread of its own and may log from there.
// Recursive, so that a sink may log or remove itself.
struct LogState {
  std::recursive_mutex lock;
  bool toStderr = true;
  std::unique_ptr<std::ofstream> file;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const std::scoped_lock hold(state.lock);
  if (state.toStderr) {
    std::cerr << '[' << ToString(level) << "] " << text << '\n';
  }
  if (state.file) {
    *state.file << '[' << ToString(level) << "] " << text << '\n';
    state.file->flush();
  }
  // A sink may remove itself while we iterate, so walk a copy of the ids.
  std::vector<int> ids;
  ids.reserve(state.sinks.size());
  for (const auto& [id, sink] : state.sinks) ids.push_back(id);
  for (int id : ids) {
    auto it = state.sinks.find(id);
    if (it != state.sinks.end()) it->second(level, text);
  }
}

bool Log::SetFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) {
    Warning("Cannot open log file " + path + "; logging to standard error only");
    return false;
  }
  const std::scoped_lock hold(State().lock);
  State().file = std::move(file);
  return true;
}

void Log::SetStderrEnabled(bool enabled) {
  const std::scoped_lock hold(State().lock);
  State().toStderr = enabled;
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const std::scoped_lock hold(state.lock);
  int id = state.nextSinkId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  const std::scoped_lock hold(State().lock);
  State().sinks.erase(id);
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
        // Dropping the older half at once keeps the cost per line constant.
        if (lines_.size() >= 2 * kKeptLines) {
          lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKeptLines));
        }
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.text == text; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.level == level && line.text == text; });
}

}  // namespace engine
