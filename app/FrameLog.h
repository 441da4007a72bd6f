#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace app {

// The --frame-log file: "first-swap <ms>" (the wall clock at the end of the first frame, in
// milliseconds since the Unix epoch, so a caller can time start-up from before exec), then one
// line per frame with its work time in milliseconds. Writes are buffered; the file is complete
// once the log is destroyed.
class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  // A log that cannot open its file says so once and records nothing.
  explicit FrameLog(const std::filesystem::path& file);

  bool open() const { return file_ != nullptr; }
  // One frame, from its start to the end of its buffer swap.
  void Record(Clock::time_point start, Clock::time_point end);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  bool first_ = true;
};

}  // namespace app
