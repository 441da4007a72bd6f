/*
 * Writes frame timings to a stream opened once by the constructor; if that failed, the null handle
 * makes Record return at once.
 */
#include "app/FrameLog.h"

#include "engine/core/Log.h"

namespace app {

FrameLog::FrameLog(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {
  if (!file_) engine::Log::Error("Frame log: cannot write " + file.string());
}

void FrameLog::Record(Clock::time_point start, Clock::time_point end) {
  if (!file_) return;
  if (first_) {
    first_ = false;
    // Read from system_clock because steady_clock times have no tie to the Unix epoch.
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(file_.get(), "first-swap %lld\n", static_cast<long long>(wall.count()));
  }
  const std::chrono::duration<double, std::milli> work = end - start;
  std::fprintf(file_.get(), "%.3f\n", work.count());
}

}  // namespace app
