#pragma once

// Kills the process at its n-th write or sync to any SQLite file, by wrapping the default file
// system layer. For sweeps in a forked child: n = 1, 2, ... until the work finishes unkilled, so
// that every point where the disk is touched is a point of death once.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

namespace kill_at_write {

inline int remaining = 0;  // writes and syncs left before the kill; 0: disarmed
inline sqlite3_vfs* real = nullptr;
inline sqlite3_vfs shim{};
inline sqlite3_io_methods methods{};

struct File {
  sqlite3_file base;
  sqlite3_file* inner;  // the real file, laid out right after this struct
};

inline sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

inline void CountDown() {
  if (remaining > 0 && --remaining == 0) raise(SIGKILL);
}

inline void FillMethods() {
  methods.iVersion = 3;
  methods.xClose = [](sqlite3_file* f) {
    sqlite3_file* inner = Inner(f);
    return inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
  };
  methods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return Inner(f)->pMethods->xRead(Inner(f), out, n, at);
  };
  methods.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    CountDown();
    return Inner(f)->pMethods->xWrite(Inner(f), data, n, at);
  };
  methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
  };
  methods.xSync = [](sqlite3_file* f, int flags) {
    CountDown();
    return Inner(f)->pMethods->xSync(Inner(f), flags);
  };
  methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
  };
  methods.xLock = [](sqlite3_file* f, int lock) {
    return Inner(f)->pMethods->xLock(Inner(f), lock);
  };
  methods.xUnlock = [](sqlite3_file* f, int lock) {
    return Inner(f)->pMethods->xUnlock(Inner(f), lock);
  };
  methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
  };
  methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
  };
  methods.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
  methods.xDeviceCharacteristics = [](sqlite3_file* f) {
    return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
  };
  methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
  };
  methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
  };
  methods.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
  methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
    return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
  };
  methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), at, n, out);
  };
  methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
    return Inner(f)->pMethods->xUnfetch(Inner(f), at, page);
  };
}

// Made the default layer, so every connection opened afterwards goes through it.
inline void Install() {
  if (real != nullptr) return;
  real = sqlite3_vfs_find(nullptr);
  FillMethods();
  shim = *real;
  shim.zName = "kill-at-write";
  shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  shim.pNext = nullptr;
  shim.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real->xOpen(real, name, file->inner, flags, out);
    file->base.pMethods = file->inner->pMethods != nullptr ? &methods : nullptr;
    return rc;
  };
  sqlite3_vfs_register(&shim, 1);
}

}  // namespace kill_at_write

// How a run of `work` in a forked child ended when killed at its n-th disk write.
enum class SweepRun { Killed, Finished, Failed };

// Forks; in the child runs `prepare` unarmed, then `work` armed to die at write n. `prepare`
// and `work` return false for a failed check.
inline SweepRun RunKilledAtWrite(int n, const std::function<bool()>& prepare,
                                 const std::function<bool()>& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    kill_at_write::Install();
    if (!prepare()) _exit(2);
    kill_at_write::remaining = n;
    const bool ok = work();
    kill_at_write::remaining = 0;
    _exit(ok ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return SweepRun::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SweepRun::Finished : SweepRun::Failed;
}

}  // namespace test_support
