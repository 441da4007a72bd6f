/*
 * Exercises the preference store through its public interface: reading and writing ints, reopening
 * from disk, recovery from a damaged file, fallback to memory, failed saves, batches and kills.
 * Tests share a fixture with a temporary folder and a path inside it, and usually write in one
 * scope, let the store close, then open a second store to see what reached the disk. Tests that
 * need a process-wide limit or a sudden death fork a child; it reports by exit code or through a
 * pipe, and the parent then opens the same file and judges the result.
 */
#include "engine/state/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::TempDir;
using test_support::WriteFileBytes;

// substr cuts at the end of the text, so a text shorter than the prefix compares unequal instead
// of throwing: "ab" against "abc" gives false.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Level and prefix must match on the same line; an error line with other words and a warning with
// the right words do not add up to a match.
bool HasLineStarting(const LogCapture& capture, LogLevel level, std::string_view prefix) {
  return std::ranges::any_of(capture.Lines(), [&](const LogCapture::Line& line) {
    return line.level == level && StartsWith(line.text, prefix);
  });
}

// Runs `body` in a forked child and returns its exit code (-1 when it did not exit normally).
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  // The body returns before _exit runs, so stores local to it are closed by then. _exit then skips
  // the fixture's destructors and the test framework's own exit work, which belong to the parent.
  // Only the low 8 bits of the code get through, so bodies must return values from 0 to 255.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStore OpenStore() const { return PreferenceStore::Open(file_); }

  // The files that a recovery moved aside, sorted.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      if (StartsWith(entry.path().filename().string(), "prefs.db.corrupt-")) {
        found.push_back(entry.path());
      }
    }
    // Directory iteration has no set order. Sorting puts a name before the same name with a
    // suffix, so the moved main file comes ahead of its "-shm" and "-wal" companions and tests can
    // index the result.
    std::ranges::sort(found);
    return found;
  }

  // Must stay declared before file_, whose initializer reads the folder's path; members are
  // initialized in declaration order.
  TempDir dir_;
  fs::path file_ = dir_.Path() / PreferenceStore::kFileName;
};

TEST_F(PreferenceStoreTest, MissingKeyReadsAsTheGivenDefault) {
  PreferenceStore store = OpenStore();
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.HasKey("LevelNo"));
  EXPECT_EQ(store.GetInt("LevelNo", 7), 7);
  // Asking again with another default shows that the first read did not store the 7 it handed
  // back.
  EXPECT_EQ(store.GetInt("LevelNo", -3), -3);
}

TEST_F(PreferenceStoreTest, WriteIsSeenByLaterReadsAndReplacesTheOldValue) {
  PreferenceStore store = OpenStore();
  store.SetInt("EarnedCoins", 250);
  store.SetInt("EarnedCoins", 500);
  EXPECT_TRUE(store.HasKey("EarnedCoins"));
  EXPECT_EQ(store.GetInt("EarnedCoins", 0), 500);
}

// Only inequality is checked, so the size and direction of a revision step are left open; readers
// may rely on a change and nothing more.
TEST_F(PreferenceStoreTest, EveryWriteMovesTheRevisionAndReadsDoNot) {
  PreferenceStore store = OpenStore();
  const std::uint64_t start = store.revision();
  store.GetInt("Graphics", 1);
  EXPECT_EQ(store.revision(), start);
  store.SetInt("Graphics", 0);
  const std::uint64_t written = store.revision();
  EXPECT_NE(written, start);
  store.SetInt("Graphics", 0);  // the same value again still counts: a reader checks once more
  EXPECT_NE(store.revision(), written);
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
  // Keys that would break if they were pasted into SQL text or treated as C strings, with the
  // extreme int values beside them. The last key needs its explicit length of 10 (3 + 1 + 6
  // bytes), because building a string from the bare literal would stop at the embedded NUL.
  const std::vector<std::pair<std::string, int>> entries = {
      {"LevelNo", 3},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"", -1},
      {"it's \"quoted\"", 11},
      {"x'); DROP TABLE prefs; --", 12},
      {"\xc3\xa9t\xc3\xa9", 13},
      {std::string("nul\0inside", 10), 14},
  };
  {
    PreferenceStore store = OpenStore();
    // The first pass leaves a row for each key, so the second has to replace values rather than
    // insert them, for the odd keys too.
    for (const auto& [key, value] : entries) store.SetInt(key, 0);
    for (const auto& [key, value] : entries) store.SetInt(key, value);
  }
  PreferenceStore reopened = OpenStore();
  for (const auto& [key, value] : entries) {
    EXPECT_TRUE(reopened.HasKey(key)) << key;
    EXPECT_EQ(reopened.GetInt(key, 99), value) << key;
  }
  // Had the key with the NUL been cut short on its way to the file, it would turn up here as
  // "nul".
  EXPECT_FALSE(reopened.HasKey("nul"));
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitive) {
  {
    PreferenceStore store = OpenStore();
    store.SetInt("Graphics", 0);
    store.SetInt("graphics", 5);
  }
  PreferenceStore store = OpenStore();
  // The defaults differ from both stored values, so a key that was lost or merged with its twin
  // cannot pass by accident.
  EXPECT_EQ(store.GetInt("Graphics", 1), 0);
  EXPECT_EQ(store.GetInt("graphics", 1), 5);
  EXPECT_FALSE(store.HasKey("GRAPHICS"));
}

TEST_F(PreferenceStoreTest, OpenStoreUsesWriteAheadLog) {
  PreferenceStore store = OpenStore();
  store.SetInt("LevelNo", 2);
  // Checked while the store is still open, since SQLite normally removes the log when the last
  // connection closes cleanly.
  EXPECT_TRUE(fs::exists(dir_.Path() / "prefs.db-wal"));
}

TEST(PreferenceStoreInMemoryTest, KeepsValuesWithoutAFile) {
  PreferenceStore store = PreferenceStore::InMemory();
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("LevelNo", 4);
  EXPECT_EQ(store.GetInt("LevelNo", 1), 4);
  EXPECT_EQ(store.GetInt("levelno", 1), 1);
}

// One way of spoiling the file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; apply runs before the tested store opens and has to create the
// file itself.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Writes 300 lines of 23 bytes, 6900 in all, so the file is longer than a database header and
// fails by its content, not for being too short.
void WriteGarbage(const fs::path& file) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += "this is not a database\n";
  WriteFileBytes(file, bytes);
}

// A real store whose table page is overwritten, as a torn or flipped disk block would leave it.
void DamageTablePage(const fs::path& file) {
  {
    // The inner scope closes the store before the bytes are read, so the rows are in the main file
    // and not still in the log beside it.
    PreferenceStore store = PreferenceStore::Open(file);
    for (int i = 0; i < 400; ++i) store.SetInt("key number " + std::to_string(i), i);
  }
  std::string bytes = ReadFileBytes(file);
  // Guarantees that the range overwritten next exists. A failed ASSERT leaves only this helper,
  // not the test that called it.
  ASSERT_GT(bytes.size(), 8192u);
  // Bytes 4096 to 8191 are replaced while the first 4096, with the database header, stay as they
  // were. The file still looks like a database at its start, so a check of the header alone would
  // not notice the damage.
  std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
  WriteFileBytes(file, bytes);
}

class DamagedPreferenceFileTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferenceFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().apply(file_);
  // Taken before the store opens, to prove later that the recovery kept the damaged bytes
  // unchanged.
  const std::string damaged = ReadFileBytes(file_);

  // Starts after the damage is done, so lines logged while the damaged file was being built are
  // not counted.
  LogCapture capture;
  {
    PreferenceStore store = OpenStore();
    EXPECT_TRUE(store.IsPersistent());
    // The table page case wrote this key before the damage; finding it would mean that the old
    // content was still in use.
    EXPECT_FALSE(store.HasKey("key number 1"));
    store.SetInt("LevelNo", 5);
  }

  const std::vector<fs::path> aside = AsideFiles();  // the file first, then any log companions
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadFileBytes(aside[0]), damaged);
  const std::string warning = "Preference file " + file_.string() + " is unusable (";
  const std::string movedTo = "); moved it to " + aside[0].string() + " and started a fresh one";
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(StartsWith(capture.Lines()[0].text, warning)) << capture.Lines()[0].text;
  EXPECT_TRUE(capture.Lines()[0].text.ends_with(movedTo)) << capture.Lines()[0].text;

  capture.Clear();
  // The second open finds the 5 written after the recovery and logs nothing, so the fresh file is
  // sound and recovery does not run again.
  EXPECT_EQ(OpenStore().GetInt("LevelNo", 1), 5);
  EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPreferenceFileTest,
                         ::testing::Values(Damage{"Garbage", WriteGarbage},
                                           Damage{"TablePage", DamageTablePage}),
                         [](const auto& test) { return std::string(test.param.name); });

// The companions keep the moved file's new name plus their usual suffix. SQLite finds a log by
// that name, so the old log stays with its own database and is not left beside the fresh one.
TEST_F(PreferenceStoreTest, WalAndShmFilesMoveAsideWithTheDamagedFile) {
  WriteGarbage(file_);
  WriteFileBytes(dir_.Path() / "prefs.db-wal", "stale log");
  WriteFileBytes(dir_.Path() / "prefs.db-shm", "stale index");

  LogCapture capture;
  EXPECT_TRUE(OpenStore().IsPersistent());

  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 3u);
  // Sorted: the file, "-shm" (an index SQLite rebuilds, so its content is not kept), "-wal".
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-shm");
  EXPECT_EQ(ReadFileBytes(aside[2]), "stale log");
  EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
}

TEST_F(PreferenceStoreTest, SecondRecoveryDoesNotOverwriteTheFirst) {
  LogCapture capture;
  WriteGarbage(file_);
  // The temporary store closes at the end of this statement, so the next line spoils a file that
  // no store holds open. The recoveries follow each other at once, so their names must differ even
  // then.
  OpenStore();
  WriteGarbage(file_);
  OpenStore();
  EXPECT_EQ(AsideFiles().size(), 2u);
}

// One kind of path that cannot be opened. The function sets up the obstacle inside the given
// folder and returns the path to try.
struct UnusableLocation {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
};

void PrintTo(const UnusableLocation& location, std::ostream* out) { *out << location.name; }

class UnusableLocationTest : public ::testing::TestWithParam<UnusableLocation> {};

TEST_P(UnusableLocationTest, FallsBackToMemoryWithAnErrorLine) {
  TempDir dir;
  const fs::path file = GetParam().make(dir.Path());

  LogCapture capture;
  PreferenceStore store = PreferenceStore::Open(file);
  EXPECT_FALSE(store.IsPersistent());
  // Exactly one line, an error and not the recovery's warning: a place that cannot be opened is
  // not a damaged file. The text in brackets is SQLite's own message.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[0].text,
            "Cannot write preference file " + file.string() +
                " (unable to open database file); new values are kept in memory until they can "
                "be saved");

  store.SetInt("LevelNo", 6);
  EXPECT_EQ(store.GetInt("LevelNo", 1), 6);
  // The later write cannot reach the disk either, yet it adds no second line.
  EXPECT_EQ(capture.Lines().size(), 1u);
  // Nothing may have been renamed, since moving things aside is for damaged files only. In the
  // last case that would have moved a folder.
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Locations, UnusableLocationTest,
                         ::testing::Values(UnusableLocation{"FolderIsAFile",
                                                            [](const fs::path& dir) {
                                                              WriteFileBytes(dir / "plain", "x");
                                                              return dir / "plain" / "prefs.db";
                                                            }},
                                           UnusableLocation{"FolderIsMissing",
                                                            [](const fs::path& dir) {
                                                              return dir / "missing" / "prefs.db";
                                                            }},
                                           UnusableLocation{"FileIsAFolder",
                                                            [](const fs::path& dir) {
                                                              fs::create_directory(dir /
                                                                                   "prefs.db");
                                                              return dir / "prefs.db";
                                                            }}),
                         [](const auto& test) { return std::string(test.param.name); });

// In a child whose file size limit is 0 no file can grow, so the log cannot take a commit, as on
// a full disk. Lifting the limit is the space coming back. Exit codes say which check failed.
class FailedWriteTest : public PreferenceStoreTest {
 protected:
  // Only the soft limit changes. A process without privileges may raise it again up to the hard
  // limit but could not undo a lowered hard one. Lifting it to kNoLimit works only where the hard
  // limit is infinite; elsewhere setrlimit fails and the caller returns its exit code.
  static bool SetFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  static constexpr rlim_t kNoLimit = RLIM_INFINITY;
};

TEST_F(FailedWriteTest, KeepsTheValueTellsThePlayerOnceAndWritesItWhenADiskWriteSucceeds) {
  const int result = RunInChild([this] {
    Log::SetStderrEnabled(false);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // the write returns an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store = OpenStore();
    int told = 0;
    store.SetSaveFailureListener([&told](const std::string&) { ++told; });
    // Saved before the limit drops, so the file holds 100 and a later 200 can only come from a
    // write that had failed at first.
    store.SetInt("EarnedCoins", 100);
    if (!SetFileSizeLimit(0)) return 10;
    LogCapture capture;
    store.SetInt("EarnedCoins", 200);
    store.SetInt("LevelsUnlocked", 3);
    const std::string error = "Cannot save preferences to " + file_.string() + " (";
    if (!HasLineStarting(capture, LogLevel::Error, error)) return 11;
    if (capture.Lines().size() != 1) return 12;  // one line, not one per write
    if (told != 1) return 13;
    if (store.GetInt("EarnedCoins", 0) != 200 || !store.HasPendingWrites()) return 14;
    if (!SetFileSizeLimit(kNoLimit)) return 15;
    // This write succeeds and takes the two waiting ones with it. The listener's count must stay
    // at 1, as it reports failures and not the return of space.
    store.SetInt("Graphics", 0);
    if (store.HasPendingWrites() || told != 1) return 16;
    return 0;
  });
  ASSERT_EQ(result, 0);
  // The parent has no lowered limit and none of the child's memory, so these values can only come
  // from the file.
  PreferenceStore reopened = OpenStore();
  EXPECT_EQ(reopened.GetInt("EarnedCoins", 0), 200);
  EXPECT_EQ(reopened.GetInt("LevelsUnlocked", 1), 3);
  EXPECT_EQ(reopened.GetInt("Graphics", 1), 0);
}

TEST_F(FailedWriteTest, PendingWritesAreWrittenWhenTheStoreCloses) {
  const int result = RunInChild([this] {
    Log::SetStderrEnabled(false);
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store = OpenStore();
    if (!SetFileSizeLimit(0)) return 10;
    // No write or Flush follows once the limit is lifted, so closing the store is the only thing
    // left that can save the 300.
    store.SetInt("EarnedCoins", 300);
    if (!store.HasPendingWrites()) return 11;
    if (!SetFileSizeLimit(kNoLimit)) return 12;
    return 0;  // the store closes here
  });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(OpenStore().GetInt("EarnedCoins", 0), 300);
}

TEST_F(PreferenceStoreTest, APlayerListeningAfterAFailedOpenIsToldAtOnceAndOnlyOnce) {
  fs::create_directory(file_);  // nothing can be written there
  PreferenceStore store = OpenStore();
  std::vector<std::string> told;
  // The open failed before a listener existed, so the notice must be delivered on registration.
  // Comparing the whole list checks the text and also that the failing SetInt below adds no second
  // message.
  store.SetSaveFailureListener([&told](const std::string& message) { told.push_back(message); });
  store.SetInt("LevelNo", 2);
  EXPECT_EQ(told, std::vector<std::string>{std::string(PreferenceStore::kCannotSaveNotice)});
}

TEST_F(PreferenceStoreTest, EveryReturnedWriteSurvivesAKill) {
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(reports[0]);
    Log::SetStderrEnabled(false);
    PreferenceStore store = OpenStore();
    // Bounded so the child ends by itself should the parent be gone.
    for (int i = 0; i < 100000; ++i) {
      store.SetInt("key" + std::to_string(i), i);
      store.SetInt("latest", i);
      // The number goes out only after both SetInt calls have returned, so each number the parent
      // reads stands for two finished writes.
      if (write(reports[1], &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
  }
  // The parent must drop its copy of the writing end. Otherwise the pipe would stay open after the
  // child's death and the draining loop below would wait forever instead of reaching the end.
  close(reports[1]);

  std::vector<int> returned;
  int value = 0;
  while (returned.size() < 200 && read(reports[0], &value, sizeof value) == sizeof value) {
    returned.push_back(value);
  }
  kill(pid, SIGKILL);
  // Reports already in the pipe are writes that returned before the kill.
  while (read(reports[0], &value, sizeof value) == sizeof value) returned.push_back(value);
  close(reports[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Confirms that the child was still at work when the signal came and had not run through its
  // loop or failed by itself.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(returned.size(), 200u);

  PreferenceStore store = OpenStore();
  for (int i : returned) EXPECT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
  // At least, not equal: the child may die after a write and before its report. With 214 as the
  // last report, "latest" may already hold 215.
  EXPECT_GE(store.GetInt("latest", -1), returned.back());
}

TEST_F(PreferenceStoreTest, GroupedWritesAreSeenAtOnceAndSurviveReopening) {
  {
    PreferenceStore store = OpenStore();
    store.SetInt("EarnedCoins", 1500);
    // Both new values are 0 while the defaults used for reading are 1 and -1, so a key missing
    // from the group would show.
    const PreferenceEntry purchase[] = {{"JetSki2", 0}, {"EarnedCoins", 0}};
    store.SetInts(purchase);
    EXPECT_EQ(store.GetInt("JetSki2", 1), 0);
    EXPECT_EQ(store.GetInt("EarnedCoins", -1), 0);
  }
  PreferenceStore reopened = OpenStore();
  EXPECT_EQ(reopened.GetInt("JetSki2", 1), 0);
  EXPECT_EQ(reopened.GetInt("EarnedCoins", -1), 0);
}

TEST_F(PreferenceStoreTest, AFailedGroupedWriteStoresNoneOfItsValues) {
  const int result = RunInChild([this] {
    Log::SetStderrEnabled(false);
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store = OpenStore();
    // Reaches the disk before the limit drops and is the balance that must still be there after
    // the failed group.
    store.SetInt("EarnedCoins", 1500);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    LogCapture capture;
    const PreferenceEntry purchase[] = {{"JetSki2", 0}, {"EarnedCoins", 0}};
    store.SetInts(purchase);
    if (!HasLineStarting(capture, LogLevel::Error, "Cannot save preferences to ")) {
      return 11;
    }
    // Memory shows the group although the disk refused it. The limit is still in force when the
    // store closes, so the last attempt to save fails as well and the file keeps its state from
    // before the group.
    if (store.GetInt("JetSki2", 1) != 0) return 12;
    return 0;
  });
  ASSERT_EQ(result, 0);
  PreferenceStore reopened = OpenStore();
  EXPECT_EQ(reopened.GetInt("EarnedCoins", 0), 1500);
  EXPECT_FALSE(reopened.HasKey("JetSki2"));
}

TEST_F(PreferenceStoreTest, AKillNeverSplitsAGroupedWrite) {
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(reports[0]);
    Log::SetStderrEnabled(false);
    PreferenceStore store = OpenStore();
    for (int i = 1; i < 100000; ++i) {
      // Each group keeps coins equal to minus owned, so any mixture of two groups is visible:
      // owned 37 with coins -36 would be a split. Counting from 1 keeps a written value apart from
      // the default 0.
      const PreferenceEntry pair[] = {{"owned", i}, {"coins", -i}};
      store.SetInts(pair);
      if (write(reports[1], &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
  }
  close(reports[1]);
  // Killed in the middle of its writes, once some have surely returned.
  int value = 0;
  // Waits for 20 finished groups, or for the end of the pipe if the child dies early.
  for (int returned = 0; returned < 20 && read(reports[0], &value, sizeof value) == sizeof value;) {
    ++returned;
  }
  kill(pid, SIGKILL);
  close(reports[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  PreferenceStore store = OpenStore();
  // Without this check an empty store would pass the next one, as 0 equals -0.
  EXPECT_GT(store.GetInt("owned", 0), 0);
  EXPECT_EQ(store.GetInt("owned", 0), -store.GetInt("coins", 0));
}

// A batch to build, the key to read afterwards and the value expected there.
struct BatchCase {
  const char* name;
  std::function<void(PreferenceBatch&)> fill;
  int expected;  // "n" afterwards, on a store where it held 10 ("m" was never written)
  const char* key;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class PreferenceBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(PreferenceBatchTest, ChangesCombineInOrderAndAgreeInMemoryAndOnDisk) {
  TempDir dir;
  const fs::path file = dir.Path() / PreferenceStore::kFileName;
  PreferenceBatch batch;
  GetParam().fill(batch);
  // The same batch is committed to both kinds of store, so Commit must leave it usable and both
  // must do the same arithmetic. The read default of -99 matches no expected value, so a missing
  // key fails.
  for (const bool onDisk : {false, true}) {
    PreferenceStore store = onDisk ? PreferenceStore::Open(file) : PreferenceStore::InMemory();
    store.SetInt("n", 10);
    store.Commit(batch);
    EXPECT_EQ(store.GetInt(GetParam().key, -99), GetParam().expected) << "on disk: " << onDisk;
  }
  // The on-disk store has closed by now, so this reads the result from the file and not from its
  // memory.
  EXPECT_EQ(PreferenceStore::Open(file).GetInt(GetParam().key, -99), GetParam().expected);
}

// With "n" at 10: 10 + 5 = 15, and the default 1 is ignored because the key exists; "m" starts
// from its default, 1 + 5 = 6; 10 + 5 - 7 = 8. A Set discards what came before it, and an Add
// builds on it: 100 + 1 = 101. For the lower bound one Add is not enough, since 10 + INT_MIN still
// fits in an int; the second one passes the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceBatchTest,
    ::testing::Values(
        BatchCase{"AddToAStoredValue", [](PreferenceBatch& b) { b.Add("n", 5, 1); }, 15, "n"},
        BatchCase{"AddToAMissingKeyStartsFromItsDefault",
                  [](PreferenceBatch& b) { b.Add("m", 5, 1); }, 6, "m"},
        BatchCase{"TwoAddsSum", [](PreferenceBatch& b) { b.Add("n", 5, 0).Add("n", -7, 0); }, 8,
                  "n"},
        BatchCase{"SetThenAdd", [](PreferenceBatch& b) { b.Set("n", 100).Add("n", 1, 0); }, 101,
                  "n"},
        BatchCase{"AddThenSet", [](PreferenceBatch& b) { b.Add("n", 1, 0).Set("n", 3); }, 3, "n"},
        BatchCase{"SaturatesAtTheTop", [](PreferenceBatch& b) { b.Add("n", INT_MAX, 0); }, INT_MAX,
                  "n"},
        BatchCase{"SaturatesAtTheBottom",
                  [](PreferenceBatch& b) { b.Add("n", INT_MIN, 0).Add("n", INT_MIN, 0); }, INT_MIN,
                  "n"}),
    [](const auto& test) { return std::string(test.param.name); });

// Two stores on one file stand for two writers: each adds to what the file holds, so neither
// undoes the other by writing back the balance it read at its start.
TEST_F(PreferenceStoreTest, AnAdditionChangesTheValueOnDiskNotAStaleCopyOfIt) {
  OpenStore().SetInt("EarnedCoins", 10000);
  // Both stores open while the file says 10000. The buyer brings it to 8500 and the winner adds
  // 300 to that, giving 8800. Adding to its own starting copy, the winner would have written 10300
  // and wiped out the purchase.
  PreferenceStore buyer = OpenStore();
  PreferenceStore winner = OpenStore();
  buyer.Commit(PreferenceBatch().Set("JetSki2", 0).Add("EarnedCoins", -1500, 0));
  winner.Commit(PreferenceBatch().Add("EarnedCoins", 300, 0));
  EXPECT_EQ(winner.GetInt("EarnedCoins", 0), 8800) << "the store shows what it keeps";
  EXPECT_EQ(OpenStore().GetInt("EarnedCoins", 0), 8800);
}

TEST_F(FailedWriteTest, AdditionsThatWaitForTheDiskAreAddedToItsValueWhenSaved) {
  OpenStore().SetInt("EarnedCoins", 1000);
  const int result = RunInChild([this] {
    Log::SetStderrEnabled(false);
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore store = OpenStore();
    if (!SetFileSizeLimit(0)) return 10;
    store.Commit(PreferenceBatch().Add("EarnedCoins", 300, 0));
    store.Commit(PreferenceBatch().Add("EarnedCoins", -100, 0));
    // Reads already include what waits: 1000 + 300 - 100 = 1200.
    if (!store.HasPendingWrites() || store.GetInt("EarnedCoins", 0) != 1200) return 11;
    if (!SetFileSizeLimit(kNoLimit)) return 12;
    OpenStore().SetInt("EarnedCoins", 5000);  // changed meanwhile by another writer
    // The waiting changes are kept as amounts, +200 together, and are added to the 5000 now in the
    // file. Saving the 1200 shown earlier would have erased the other writer's value. The store's
    // own view moves to 5200 too.
    if (!store.Flush() || store.GetInt("EarnedCoins", 0) != 5200) return 13;
    return 0;
  });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(OpenStore().GetInt("EarnedCoins", 0), 5200);
}

}  // namespace
}  // namespace engine
