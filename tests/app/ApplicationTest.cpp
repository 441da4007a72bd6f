/*
 * Runs the whole application inside the test process and checks its exit codes, printed text, log
 * lines and the files it leaves behind. The fixture supplies headless options and turns script
 * text into scenario runs. The temporary data folder is what successive runs in a test share: a
 * test seeds it, runs the game, then opens the files again to see what was kept. Output gathers in
 * out_ across runs, so a test clears it before checking a second one exactly. The last test also
 * forks a second game to compete for the folder.
 */
#include "app/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Platform.h"
#include "engine/state/PreferenceStore.h"
#include "game/replay/ReplayFolder.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/ScopedVariable.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::TempDir;
using test_support::WriteFileBytes;
using ::testing::HasSubstr;

// Runs on the small fixture scenes, which have a menu but no race scene.
class ApplicationTest : public ::testing::Test {
 protected:
  // Options for a run without a window on this test's own data folder. They set no end to the run,
  // so each test adds a time limit, a script or a condition that stops the start.
  Options HeadlessOptions() const {
    Options options;
    options.headless = true;
    options.dataDir = data_.Path().string();
    options.assetDir = JETSKI_FIXTURE_DIR "/runner";
    return options;
  }
  fs::path PrefsFile() const { return data_.Path() / engine::PreferenceStore::kFileName; }
  // Runs a scenario script given as text.
  int RunScenario(const std::string& script, Options options) {
    // Each call in a test reuses this file name, so the script of the latest call is the one on
    // disk.
    const fs::path file = data_.Path() / "test.scn";
    WriteFileBytes(file, script);
    options.scenario = file.string();
    return Application(std::move(options), out_).Run();
  }

  TempDir data_;
  std::ostringstream out_;
};

TEST_F(ApplicationTest, HelpAndVersionPrintAndSucceed) {
  std::ostringstream err;
  EXPECT_EQ(Main({"--help"}, out_, err), kExitOk);
  EXPECT_EQ(out_.str(), UsageText());
  out_.str("");
  EXPECT_EQ(Main({"--version"}, out_, err), kExitOk);
  EXPECT_EQ(out_.str(), "Jet Ski Stunt Racing " JETSKI_VERSION "\n");
  // Checked once for both calls: neither help nor version may write to the error stream.
  EXPECT_EQ(err.str(), "");
}

TEST_F(ApplicationTest, ABadCommandLinePrintsTheErrorAndUsage) {
  std::ostringstream err;
  // The option stands last, so no value is left for it to take. The message and the usage must go
  // to the error stream and leave the normal output empty.
  EXPECT_EQ(Main({"--headless", "--scene"}, out_, err), kExitUsage);
  EXPECT_EQ(err.str(), "jetski: --scene needs a value\n\n" + UsageText());
  EXPECT_EQ(out_.str(), "");
}

TEST_F(ApplicationTest, RunsFixedFramesUntilTheTimeIsUp) {
  Options options = HeadlessOptions();
  options.seconds = 0.5;
  Application application(options, out_);
  EXPECT_EQ(application.Run(), kExitOk);
  // Half a second in fixed steps of 1/60 second makes 30 frames, however fast the machine is.
  EXPECT_EQ(application.engine().time().frameCount, 30U);
  EXPECT_EQ(application.engine().scene()->buildIndex(), 0);
}

TEST_F(ApplicationTest, TheFrameLogStartsWithTheFirstSwapThenOneLinePerFrame) {
  Options options = HeadlessOptions();
  options.seconds = 0.5;
  options.frameLog = (data_.Path() / "frames.log").string();
  const auto epochMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The wall clock is read on both sides of the run, so the logged time of the first swap must lie
  // between the two readings.
  const long long before = epochMs();
  EXPECT_EQ(Application(options, out_).Run(), kExitOk);
  const long long after = epochMs();
  std::istringstream lines(ReadFileBytes(*options.frameLog));
  std::string word;
  long long firstSwap = 0;
  lines >> word >> firstSwap;
  EXPECT_EQ(word, "first-swap");
  EXPECT_GE(firstSwap, before);
  EXPECT_LE(firstSwap, after);
  int frames = 0;
  for (double ms = 0.0; lines >> ms; ++frames) {
    EXPECT_GE(ms, 0.0);
    // No frame can last longer than the whole run. The extra millisecond makes up for cutting both
    // readings to whole milliseconds: a run from 100.0 to 105.9 reads as 5 but took 5.9.
    EXPECT_LT(ms, static_cast<double>(after - before) + 1.0);
  }
  // The loop ends at the first failed read, which is either the end of the file or a line that is
  // not a number. Only the first sets eof.
  EXPECT_TRUE(lines.eof()) << "a frame line is not a number";
  EXPECT_EQ(frames, 30);
}

TEST_F(ApplicationTest, AFrameLogThatCannotBeWrittenIsSaidAndTheGameRuns) {
  engine::LogCapture log;
  Options options = HeadlessOptions();
  options.seconds = 0.1;
  // The parent folder does not exist, so the file cannot be opened. Losing the log must not change
  // the exit code.
  options.frameLog = (data_.Path() / "no-such-folder" / "frames.log").string();
  EXPECT_EQ(Application(options, out_).Run(), kExitOk);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Frame log: cannot write " + *options.frameLog));
}

TEST_F(ApplicationTest, AMissingSceneIsAClearErrorAndExitCodeOne) {
  engine::LogCapture log;
  Options options = HeadlessOptions();
  // The race scene's index, which the fixture scenes do not include.
  options.scene = 1;
  EXPECT_EQ(Application(options, out_).Run(), kExitFailure);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot start: scene 1 did not load"));
}

TEST_F(ApplicationTest, WithoutADisplayTheGameSaysSoAndExitsUnlessHeadless) {
  // A game that nobody can see must not run: no video driver, or one that draws nowhere.
  for (const char* driver : {"no-such-driver", "offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    // SDL takes its video driver from this variable, so each pass meets a different kind of
    // missing display.
    const ::test::ScopedVariable video("SDL_VIDEODRIVER", driver);
    engine::LogCapture log;
    Options options = HeadlessOptions();
    options.headless = false;
    options.seconds = 0.1;
    Application application(options, out_);
    EXPECT_EQ(application.Run(), kExitNoDisplay);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "No usable display: cannot open a window to play in. Start the game "
                     "from a desktop session, or pass --headless to run without a window."));
    // The refusal has to come before the first frame, even though a running time was given.
    EXPECT_EQ(application.engine().time().frameCount, 0U);
  }
}

TEST_F(ApplicationTest, ScenarioResultGivesTheExitCodeAndWritesAreKept) {
  EXPECT_EQ(
      RunScenario("pref Coins 3\nexpect text Menu/Title \"Runner Fixture\"\n", HeadlessOptions()),
      kExitOk);
  // Only the expect line is counted; the pref line is a step, not a check.
  EXPECT_EQ(out_.str(), "1 passed, 0 failed\n");
  EXPECT_EQ(engine::PreferenceStore::Open(PrefsFile()).GetInt("Coins", 0), 3);

  out_.str("");
  // A second run on the same folder finds the 3 that the first one stored, so expecting 4 must
  // fail.
  EXPECT_EQ(RunScenario("expect pref Coins 4\n", HeadlessOptions()), kExitFailure);
  EXPECT_EQ(out_.str(), "line 1: expect pref Coins: expected 4, found 3\n0 passed, 1 failed\n");
}

TEST_F(ApplicationTest, AScenarioCutShortBySecondsFails) {
  Options options = HeadlessOptions();
  // The script waits for 1 second but the run ends at half of that. The unfinished line counts as
  // a failure, so a script cut short cannot pass unnoticed.
  options.seconds = 0.5;
  EXPECT_EQ(RunScenario("wait 1\n", options), kExitFailure);
  EXPECT_EQ(out_.str(),
            "line 1: error: wait: the run ended before the script did\n"
            "0 passed, 1 failed\n");
}

TEST_F(ApplicationTest, AMissingScenarioFileFails) {
  Options options = HeadlessOptions();
  // A script that cannot be read also counts as one failed check, so the summary never reads as a
  // pass.
  options.scenario = (data_.Path() / "none.scn").string();
  EXPECT_EQ(Application(options, out_).Run(), kExitFailure);
  EXPECT_THAT(out_.str(), HasSubstr("error: cannot read the scenario file"));
  EXPECT_THAT(out_.str(), HasSubstr("0 passed, 1 failed\n"));
}

TEST_F(ApplicationTest, FreshDataStartsWithoutTheSavedProgressAnalyticsAndReplays) {
  engine::PreferenceStore::Open(PrefsFile()).SetInt("Coins", 9);
  const fs::path analytics = data_.Path() / engine::LocalAnalyticsService::kFileName;
  WriteFileBytes(analytics, "{\"event\": \"Old\"}\n");
  // A kept best run would come back as the ghost of a race never run on this "new device".
  const fs::path bestRun = game::BestReplayPath(data_.Path(), 1);
  fs::create_directories(bestRun.parent_path());
  WriteFileBytes(bestRun, "JSRP");

  // An ordinary run first shows that the seeded progress is really found. The failure of the same
  // script below then comes from the fresh start and not from a bad seed.
  EXPECT_EQ(RunScenario("expect pref Coins 9\n", HeadlessOptions()), kExitOk);
  Options fresh = HeadlessOptions();
  fresh.freshData = true;
  out_.str("");
  EXPECT_EQ(RunScenario("expect pref Coins 9\n", fresh), kExitFailure);
  EXPECT_THAT(out_.str(), HasSubstr("found not set"));
  // The fresh run may write events of its own to this file, so the test looks for the old event
  // rather than for a missing file.
  EXPECT_THAT(ReadFileBytes(analytics), ::testing::Not(HasSubstr("Old")));
  EXPECT_FALSE(fs::exists(bestRun));
}

TEST_F(ApplicationTest, FreshDataSaysSoWhenTheProgressCouldNotBeRemoved) {
  // A folder in the file's place cannot be removed as a file.
  fs::create_directories(PrefsFile() / "stuck");
  engine::LogCapture log;
  Options fresh = HeadlessOptions();
  fresh.freshData = true;
  // The exit code is left unchecked, as this test is about what the log tells the player.
  RunScenario("", fresh);
  const std::string folder = data_.Path().string();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Fresh data: could not remove all saved data in " + folder +
                               "; this run may start with earlier progress"));
  // The success line must not appear beside the error, or the log would contradict itself.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info,
                            "Fresh data: removed saved progress and analytics in " + folder));
}

// One way to name a data folder that cannot be created. The function gets the test's temporary
// folder, prepares what it needs there and returns the path to give to the game.
struct UnmakeableFolder {
  const char* name;
  std::function<std::string(const fs::path& dir)> make;
  const char* error;  // the start of the log's error line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const UnmakeableFolder& c, std::ostream* out) { *out << c.name; }

class UnmakeableDataFolderTest : public ApplicationTest,
                                 public ::testing::WithParamInterface<UnmakeableFolder> {};

TEST_P(UnmakeableDataFolderTest, ThePlayerIsToldProgressCannotBeSavedAndTheGameRuns) {
  Options options = HeadlessOptions();
  options.dataDir = GetParam().make(data_.Path());
  options.seconds = 0.1;
  engine::LogCapture log;
  Application application(options, out_);
  EXPECT_EQ(application.Run(), kExitOk);
  EXPECT_EQ(application.engine().notice(), engine::PreferenceStore::kNoFolderNotice);
  const std::string error = GetParam().error;
  // Only the start of the line is compared, since what follows can vary with the path and the
  // system's reason.
  EXPECT_TRUE(std::ranges::any_of(log.Lines(), [&error](const engine::LogCapture::Line& line) {
    return line.level == engine::LogLevel::Error && line.text.starts_with(error);
  })) << error;
  // Preferences must still accept values after the failed start, and the check below makes sure
  // that none of them reaches the disk.
  application.engine().prefs().SetInt("Coins", 5);
  std::error_code ec;
  // The overload with an error code is needed because looking up a name that is too long is itself
  // an error, which the other overload throws. For the empty path this looks in the working
  // directory.
  EXPECT_FALSE(fs::exists(fs::path(*options.dataDir) / engine::PreferenceStore::kFileName, ec));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnmakeableDataFolderTest,
    ::testing::Values(UnmakeableFolder{"PathIsAFile",
                                       [](const fs::path& dir) {
                                         // A plain file stands where the folder should go.
                                         WriteFileBytes(dir / "plain", "x");
                                         return (dir / "plain").string();
                                       },
                                       "Cannot create data folder "},
                      UnmakeableFolder{"NameOf256Bytes",
                                       [](const fs::path& dir) {
                                         // One byte more than the 255 that common Linux file
                                         // systems allow for a single name.
                                         return (dir / std::string(256, 'a')).string();
                                       },
                                       "Cannot create data folder "},
                      UnmakeableFolder{"EmptyPath", [](const fs::path&) { return std::string(); },
                                       "No data folder: the folder given is an empty path"}),
    [](const auto& test) { return std::string(test.param.name); });

// Whether some process holds an flock on `file`, read from the kernel's lock table so that
// looking does not take the lock from under a game that is about to.
bool FlockHeld(const fs::path& file) {
  struct stat info {};
  // Before the game has created its lock file there is nothing to look up. That counts as not
  // held, so a caller can simply keep polling.
  if (stat(file.c_str(), &info) != 0) return false;
  std::ifstream locks("/proc/locks");
  // The table lists a file as major:minor:inode followed by a space. The colon and the space
  // enclose the number, so inode 12 matches neither 112 nor 123.
  const std::string inode = ":" + std::to_string(info.st_ino) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST_F(ApplicationTest, ASecondGameOnAFolderInUseSaysSoAndExitsWithoutTouchingIt) {
  engine::PreferenceStore::Open(PrefsFile()).SetInt("Coins", 7);
  // The first game gets a process of its own, so that it can be killed outright while it holds the
  // folder.
  const pid_t first = fork();
  if (first == 0) {
    engine::Log::SetStderrEnabled(false);
    Options options = HeadlessOptions();
    options.freshData = false;
    std::ostringstream out;
    // Paced to the wall clock, so it holds the folder while the test looks; killed before the end.
    const fs::path script = data_.Path() / "hold.scn";
    WriteFileBytes(script, "pref Coins 8\nwait-real 30\n");
    options.scenario = script.string();
    // Ends the child here. Returning would carry on with the rest of the test in a second process,
    // and a normal exit would run the handlers copied from the parent.
    _exit(Application(options, out).Run());
  }
  const fs::path lock = data_.Path() / engine::DataFolderLock::kFileName;
  // Polls every 10 ms for at most 10 seconds, so a child that never takes the lock fails the test
  // instead of hanging it.
  for (int i = 0; i < 1000 && !FlockHeld(lock); ++i) usleep(10000);
  ASSERT_TRUE(FlockHeld(lock)) << "the first game never took the folder";
  // Holding the lock does not mean that the script has run. Waiting until the 7 on disk has become
  // 8 gives the last checks a known value that only the first game wrote.
  for (int i = 0; i < 1000 && engine::PreferenceStore::Open(PrefsFile()).GetInt("Coins", 0) != 8;
       ++i) {
    usleep(10000);
  }

  Options second = HeadlessOptions();
  second.freshData = true;  // must not remove the first game's progress
  engine::LogCapture log;
  Application application(second, out_);
  const int result = application.Run();
  kill(first, SIGKILL);
  int status = 0;
  // Returns once the child has ended, so its lock is gone before the third game starts and no
  // zombie process stays behind.
  waitpid(first, &status, 0);

  EXPECT_EQ(result, kExitDataFolderBusy);
  const std::string message = engine::DataFolderLock::BusyMessage(data_.Path());
  EXPECT_THAT(message, HasSubstr("Another game is already running on the data folder"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message));
  EXPECT_EQ(application.engine().notice(), message);
  application.engine().prefs().SetInt("Coins", 1);
  // The refused game's write of 1 must not reach the file, and its fresh start must not have
  // removed it. A result of 8 rules out both.
  EXPECT_EQ(engine::PreferenceStore::Open(PrefsFile()).GetInt("Coins", 0), 8);

  // The system lets go of a killed game's lock: the folder can be played again.
  Options third = HeadlessOptions();
  third.seconds = 0.1;
  EXPECT_EQ(Application(third, out_).Run(), kExitOk);
}

}  // namespace
}  // namespace app
