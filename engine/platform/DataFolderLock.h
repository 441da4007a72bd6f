#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// One game at a time on a data folder: an exclusive lock on a file in it, held for the run and
// let go by the system when the process ends, however it ends. Two games on one folder would
// each save the progress it read at its start over the other's.
class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = "jetski.lock";

  enum class State {
    Held,
    Busy,         // another running game holds the folder
    Unavailable,  // the lock file cannot be made (a read-only folder): nothing can be saved anyway
  };

  static DataFolderLock Take(const std::filesystem::path& folder);

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;

  State state() const { return state_; }
  // What the player reads when the folder is busy.
  static std::string BusyMessage(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace engine
