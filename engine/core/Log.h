#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// Process-wide log. Lines go to standard error (unless muted), to a log file when one is
// set, and to every attached sink. Sinks are how tests and scenario scripts read the log.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns false (and logs why) when the file cannot be opened.
  static bool SetFile(const std::string& path);
  static void SetStderrEnabled(bool enabled);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records the lines written while it lives: at least the last kKeptLines, so that a capture
// held through a long session does not grow.
class LogCapture {
 public:
  static constexpr std::size_t kKeptLines = 2000;

  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sinkId_;
};

}  // namespace engine
