/*
 * Writes the bytes to a temporary file beside the target, syncs it, renames it over the target,
 * then syncs the folder. The order carries the guarantee: renaming before the sync could leave the
 * new name on incomplete data after a power cut. A failure before the rename removes the temporary
 * file and leaves the target alone.
 */
#include "engine/platform/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take fewer bytes than asked: with 10 given and 4 taken, the loop goes on with
    // the remaining 6.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// The new name is on the disk only once its folder is.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFile(const fs::path& file, std::span<const std::uint8_t> bytes, std::string& why) {
  std::error_code ec;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  const fs::path temporary = fs::path(file).concat(".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot write " + temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept because close may overwrite errno; the message uses this copy unless close itself failed.
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    why = "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : error);
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    why = "cannot rename " + temporary.string() + " to " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine
