#include "engine/core/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
  throw AssetError(file.string() + ": " + why);
}

}  // namespace

std::string ReadAssetFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) Fail(file, std::string("cannot open the file: ") + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Fail(file, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) Fail(file, "is a folder");
  if (!S_ISREG(info.st_mode)) Fail(file, "is not a regular file");
  const std::string limit = " (at most " + std::to_string(maxBytes) + " bytes)";
  if (static_cast<std::size_t>(info.st_size) > maxBytes) Fail(file, "is too large" + limit);
  std::string content(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  // Read to the end, not to the size seen: a file that grows meanwhile is held to the limit.
  for (;;) {
    if (filled == content.size()) {
      if (content.size() > maxBytes) Fail(file, "is too large" + limit);
      content.resize(std::min(maxBytes + 1, std::max<std::size_t>(4096, content.size() * 2)));
    }
    const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(file, std::string("cannot read the file: ") + std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  if (content.size() > maxBytes) Fail(file, "is too large" + limit);
  return content;
}

}  // namespace engine
