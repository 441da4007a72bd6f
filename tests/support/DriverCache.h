#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace test_support {

// Machine code the driver has kept so far in its cache folder, in files. Its writer is a thread
// of its own, which a busy machine can hold back: the count is taken once it has stopped
// growing.
inline long DriverCacheFiles(const std::filesystem::path& folder) {
  const auto filesIn = [&folder] {
    std::error_code ec;
    long files = 0;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      files += it->is_regular_file(ec) && it->path().filename() != "index" ? 1 : 0;
    }
    return files;
  };
  long files = -1;
  for (int look = 0; look < 30; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long now = filesIn();
    if (now == files) break;
    files = now;
  }
  return files;
}

}  // namespace test_support
