/*
 * Takes an exclusive flock on a file in the data folder without waiting for it, and reports the
 * outcome as a state in the returned object. That object owns the open descriptor, and the lock
 * lasts while the descriptor is open. Moving hands descriptor and state over and leaves the source
 * empty, so a lock is closed once.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
  DataFolderLock lock;
  const std::filesystem::path file = folder / kFileName;
  lock.fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock.fd_ < 0) {
    Log::Warning("Cannot make the lock file " + file.string() + " (" + std::strerror(errno) +
                 "); another game on this folder would go unnoticed");
    return lock;
  }
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
    lock.state_ = State::Held;
    return lock;
  }
  // The error is copied before close, which may change errno. EWOULDBLOCK alone means another
  // holder; other errors leave the state at its default, Unavailable.
  const int error = errno;
  close(std::exchange(lock.fd_, -1));
  if (error == EWOULDBLOCK) {
    lock.state_ = State::Busy;
  } else {
    Log::Warning("Cannot lock " + file.string() + " (" + std::strerror(error) +
                 "); another game on this folder would go unnoticed");
  }
  return lock;
}

std::string DataFolderLock::BusyMessage(const std::filesystem::path& folder) {
  return "Another game is already running on the data folder " + folder.string() +
         ". Close it first, or start this one with another --data-dir.";
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept { *this = std::move(other); }

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  state_ = std::exchange(other.state_, State::Unavailable);
  return *this;
}

}  // namespace engine
