// The preference store against the disk itself: a writer killed at random points, and a small
// full or read-only file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/state/PreferenceFile.h"
#include "engine/state/PreferenceStore.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

bool AnythingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  }
  return false;
}

TEST(PreferenceKillTest, FiftyKillsLoseNoAcknowledgedWriteAndLeaveAnIntactStore) {
  TempDir dir;
  const fs::path file = dir.Path() / PreferenceStore::kFileName;
  std::mt19937 random(13);
  for (int run = 0; run < 50; ++run) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(reports[0]);
      Log::SetStderrEnabled(false);
      PreferenceStore store = PreferenceStore::Open(file);
      for (int i = 0; i < 100000; ++i) {  // bounded, should the parent be gone
        store.SetInt("run" + std::to_string(run) + "." + std::to_string(i), i);
        if (write(reports[1], &i, sizeof i) != sizeof i) break;
      }
      _exit(0);
    }
    close(reports[1]);
    // Kill after a random number of acknowledged writes, a random moment into the next one.
    const int wanted = std::uniform_int_distribution<int>(0, 8)(random);
    std::vector<int> acknowledged;
    int value = 0;
    while (static_cast<int>(acknowledged.size()) < wanted &&
           read(reports[0], &value, sizeof value) == sizeof value) {
      acknowledged.push_back(value);
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(pid, SIGKILL);
    while (read(reports[0], &value, sizeof value) == sizeof value) acknowledged.push_back(value);
    close(reports[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

    PreferenceValues values;
    PreferenceFile check;
    ASSERT_EQ(check.Open(file, values), PreferenceFile::Status::Ok)
        << "run " << run << ": " << check.Error();
    for (int i : acknowledged) {
      const auto found = values.find("run" + std::to_string(run) + "." + std::to_string(i));
      ASSERT_NE(found, values.end()) << "run " << run << " lost write " << i;
      EXPECT_EQ(found->second, i);
    }
  }
  EXPECT_FALSE(AnythingMovedAside(dir.Path()));
}

// Writes a file until the file system is full.
bool FillDisk(const fs::path& file) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const std::vector<char> page(4096, 'x');
  while (write(fd, page.data(), page.size()) > 0) {
  }
  const bool full = errno == ENOSPC;
  close(fd);
  return full;
}

constexpr int kCannotMount = 77;

// In a child with a mount namespace of its own, so the small file system is private and goes
// with the child.
bool MountPrivateTmpfs(const fs::path& dir) {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
}

// Runs `check` (0, or the number of the check that failed) in a child on a private tmpfs.
void RunOnPrivateTmpfs(const std::function<int(const fs::path& dir)>& check) {
  TempDir dir;
  const pid_t pid = fork();
  if (pid == 0) _exit(MountPrivateTmpfs(dir.Path()) ? check(dir.Path()) : kCannotMount);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) {
    GTEST_SKIP() << "cannot mount a private tmpfs here (needs root and mount namespaces)";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " failed";
}

// Returns 0 or the number of the check that failed.
int FullAndReadOnlyDisk(const fs::path& dir) {
  Log::SetStderrEnabled(false);
  const fs::path file = dir / PreferenceStore::kFileName;
  const fs::path filler = dir / "filler";
  {
    PreferenceStore store = PreferenceStore::Open(file);
    int told = 0;
    store.SetSaveFailureListener([&told](const std::string&) { ++told; });
    store.SetInt("EarnedCoins", 100);
    if (store.HasPendingWrites()) return 1;
    if (!FillDisk(filler)) return 2;
    store.SetInt("EarnedCoins", 200);
    store.SetInt("LevelNo", 5);
    if (!store.HasPendingWrites() || told != 1) return 3;
    fs::remove(filler);
    store.SetInt("Graphics", 0);  // space came back: everything pending goes with it
    if (store.HasPendingWrites() || told != 1) return 4;
  }
  {
    // Start-up on a full disk still reads the saved progress; a write waits for space.
    if (!FillDisk(filler)) return 10;
    PreferenceStore store = PreferenceStore::Open(file);
    if (store.GetInt("EarnedCoins", 0) != 200 || store.GetInt("LevelNo", 1) != 5) return 11;
    store.SetInt("LevelsUnlocked", 4);
    fs::remove(filler);  // written as the store closes
  }
  if (PreferenceStore::Open(file).GetInt("LevelsUnlocked", 1) != 4) return 12;
  {
    // A read-only folder at start-up: the values are read, a write waits.
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 20;
    PreferenceStore store = PreferenceStore::Open(file);
    if (store.GetInt("EarnedCoins", 0) != 200 || store.GetInt("Graphics", 1) != 0) return 21;
    store.SetInt("SelectedBoat", 2);
    if (!store.HasPendingWrites()) return 22;
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, "size=1m") != 0) return 23;
    if (!store.Flush()) return 24;
  }
  if (PreferenceStore::Open(file).GetInt("SelectedBoat", 1) != 2) return 25;
  return 0;
}

TEST(PreferenceDiskTest, FullAndReadOnlyDisksKeepProgressAndSaveItOnceTheyAllow) {
  RunOnPrivateTmpfs(FullAndReadOnlyDisk);
}

// A game killed before the log was folded into the file leaves prefs.db-wal beside it; a
// folder that then turns read-only cannot hold the log's index (-shm) that SQLite reads it by.
int ReadOnlyFolderWithALogButNoIndex(const fs::path& dir) {
  Log::SetStderrEnabled(false);
  const fs::path file = dir / PreferenceStore::kFileName;
  PreferenceStore::Open(file).SetInt("EarnedCoins", 10000);  // folded into the file on close
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const int rc = sqlite3_exec(db,
                              "PRAGMA wal_autocheckpoint=0; "
                              "UPDATE prefs SET v = 777 WHERE k = 'EarnedCoins'",
                              nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc != SQLITE_OK) return 2;
  std::error_code ec;
  fs::remove(dir / "prefs.db-shm", ec);
  if (!fs::exists(dir / "prefs.db-wal") || fs::exists(dir / "prefs.db-shm")) return 3;
  if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 4;
  PreferenceStore store = PreferenceStore::Open(file);
  if (store.GetInt("EarnedCoins", 0) != 777) return 5;
  return 0;
}

TEST(PreferenceDiskTest, AReadOnlyFolderShowsTheValuesItsLogHolds) {
  RunOnPrivateTmpfs(ReadOnlyFolderWithALogButNoIndex);
}

}  // namespace
}  // namespace engine
