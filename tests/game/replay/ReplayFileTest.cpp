/*
 * Checks how replays are encoded, refused and kept on disk. Most cases start from one small
 * replay, encode it, change the bytes or the expectation, and compare the start of the refusal's
 * reason. The reasons also pin the order of the checks: file type, header length, format, size,
 * checksum, then content. The folder tests use a temporary directory of their own to cover
 * replacing a saved run, logging a refused file and keeping the old file when a write fails.
 */
#include "game/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/replay/StateHash.h"
#include "game/replay/ReplayFolder.h"

namespace {

namespace fs = std::filesystem;
using game::RaceReplay;
using game::ReplayFile;

// The tests below repeat several of these values as literals, among them level 7, the level hash
// and the finish time of 2500, so a change here must be made there too.
RaceReplay SmallReplay() {
  RaceReplay replay;
  replay.gameVersion = game::GameVersion();
  replay.levelHash = 0x1234'5678'9abc'def0ULL;
  replay.level = 7;
  replay.jetSki = 2;
  replay.won = true;
  replay.seed = 991;
  replay.start.time = 6.25;
  replay.start.realtimeSinceStartup = 7.5;
  replay.start.fixedAccumulator = 0.0125;
  replay.start.frameCount = 400;
  replay.autopilotFrame = 2;
  engine::FrameInput frame;
  frame.realFrameTime = 1.0 / 60.0;
  frame.axes = {0.5F, 1.0F, 0.0F, 0.0F};
  replay.input.frames.assign(3, frame);
  replay.input.clicks = {{1, "UI/BriefPanel/StartButton"}};
  replay.run.checkpointMs = {1200, 2500};
  replay.run.finishMs = 2500;
  replay.run.poses = {{0.0F, {1, 2, 3}, {1, 0, 0, 0}}, {0.1F, {1, 2, 4}, {0, 0, 1, 0}}};
  return replay;
}

// The payload's checksum made right again after a change, so a case reaches the check behind it.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // The hash covers only the bytes after the header and is stored low byte first in bytes 10 to
  // 17. Any change to the payload must therefore come before this call, while the size field can
  // be set before or after it. The buffer must hold at least a whole header.
  engine::StateHash hash;
  hash.Add(std::span(bytes).subspan(ReplayFile::kHeaderSize));
  for (int i = 0; i < 8; ++i) bytes[10 + i] = static_cast<std::uint8_t>(hash.value() >> (8 * i));
}

// Writes low byte first: 0x01020304 becomes 04 03 02 01. The buffer must already reach at + 3, as
// nothing here grows it.
void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the payload's level byte sits: after the version text and the level hash.
std::size_t LevelOffset() { return ReplayFile::kHeaderSize + 1 + game::GameVersion().size() + 8; }

TEST(ReplayFile, AReplayReadsBackWithEverythingItHolds) {
  const RaceReplay replay = SmallReplay();
  const std::optional<RaceReplay> back = ReplayFile::Decode(ReplayFile::Encode(replay), {});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gameVersion, replay.gameVersion);
  EXPECT_EQ(back->levelHash, replay.levelHash);
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->jetSki, 2);
  EXPECT_TRUE(back->won);
  EXPECT_EQ(back->seed, 991U);
  EXPECT_EQ(back->start.time, 6.25);
  EXPECT_EQ(back->start.realtimeSinceStartup, 7.5);
  // 0.0125 has no exact binary form, so exact equality holds only if the value keeps its full
  // double precision; passing through a float would change it.
  EXPECT_EQ(back->start.fixedAccumulator, 0.0125);
  EXPECT_EQ(back->start.frameCount, 400U);
  EXPECT_EQ(back->autopilotFrame, std::optional<std::uint32_t>(2));
  EXPECT_EQ(back->input, replay.input);
  EXPECT_EQ(back->run.checkpointMs, replay.run.checkpointMs);
  EXPECT_EQ(back->run.finishMs, 2500);
  ASSERT_EQ(back->run.poses.size(), 2U);
  EXPECT_EQ(back->run.poses[1].position, engine::Vec3(1, 2, 4));
  // The rotation was given as w, x, y, z, so its third number is y. It is compared with a
  // tolerance, unlike the position.
  EXPECT_NEAR(back->run.poses[1].rotation.y, 1.0F, 1e-4F);
}

struct Damage {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  const char* reason;  // the start of the refusal's reason
};

TEST(ReplayFile, DamagedForeignAndOutOfDateFilesAreRefusedWithTheirReason) {
  // Several cases break more than one rule, and the expected reason shows which check speaks
  // first. An empty file is also too short for a header, yet it is refused by type; a file cut by
  // one byte also has a wrong checksum, yet it is refused by size.
  const std::vector<Damage> cases = {
      {"empty", [](auto& b) { b.clear(); }, "not a replay file"},
      {"another file type", [](auto& b) { b[0] = 'P'; }, "not a replay file"},
      {"the header cut short", [](auto& b) { b.resize(10); }, "damaged: the header"},
      {"a newer format", [](auto& b) { b[4] = 2; }, "replay format 2, this game reads format 1"},
      {"the format before any", [](auto& b) { b[4] = 0; }, "replay format 0"},
      {"cut short", [](auto& b) { b.pop_back(); }, "damaged: the size"},
      {"bytes added", [](auto& b) { b.push_back(0); }, "damaged: the size"},
      {"one bit flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }, "damaged: the checksum"},
      {"the checksum changed", [](auto& b) { b[12] ^= 1; }, "damaged: the checksum"},
      {"a level of 0",
       [](auto& b) {
         // Without the new checksum this would be refused as a checksum error and the range of the
         // level would go untested.
         b[LevelOffset()] = 0;
         Reseal(b);
       },
       "damaged: the content"},
      {"a jet ski of 200",
       [](auto& b) {
         // The jet ski's byte follows the level's, and the won flag follows that, hence the
         // offsets + 1 and + 2.
         b[LevelOffset() + 1] = 200;
         Reseal(b);
       },
       "damaged: the content"},
      {"a won flag of 2",
       [](auto& b) {
         b[LevelOffset() + 2] = 2;
         Reseal(b);
       },
       "damaged: the content"},
      {"a sealed payload with a byte more",
       [](auto& b) {
         b.push_back(0);
         // The size field at byte 6 counts the payload without the header. With size and checksum
         // both right again, only reading the content can notice the byte left over.
         SetU32(b, 6, static_cast<std::uint32_t>(b.size() - ReplayFile::kHeaderSize));
         Reseal(b);
       },
       "damaged: the content"},
      {"a sealed payload a byte short",
       [](auto& b) {
         // Here the content runs out one byte early although size and checksum agree with what is
         // there.
         b.pop_back();
         SetU32(b, 6, static_cast<std::uint32_t>(b.size() - ReplayFile::kHeaderSize));
         Reseal(b);
       },
       "damaged: the content"},
  };
  for (const Damage& c : cases) {
    // Each case damages a fresh encoding, so no change carries over to the next.
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(SmallReplay());
    c.apply(bytes);
    std::string why;
    EXPECT_FALSE(ReplayFile::Decode(bytes, {}, &why)) << c.what;
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(why.rfind(c.reason, 0), 0U) << c.what << ": " << why;
  }
}

TEST(ReplayFile, ARaceBuiltJustAfterAStepReadsBack) {
  // Five steps in six frames of 1/60 s leave the accumulator a rounding error below zero.
  RaceReplay replay = SmallReplay();
  // Adding and subtracting one step at a time lets the rounding errors build up; 0.1 - 0.1 in one
  // go would be exactly zero. The assertion below makes sure that the value really is negative.
  double accumulator = 0.0;
  for (int frame = 0; frame < 6; ++frame) accumulator += 1.0 / 60.0;
  for (int step = 0; step < 5; ++step) accumulator -= 0.02;
  replay.start.fixedAccumulator = accumulator;
  ASSERT_LT(replay.start.fixedAccumulator, 0.0);
  std::string why;
  EXPECT_TRUE(ReplayFile::Decode(ReplayFile::Encode(replay), {}, &why)) << why;
}

TEST(ReplayFile, AFileForAnotherVersionLevelOrLevelDataIsRefused) {
  struct Case {
    const char* what;
    // Holds game version, level and level hash in that order; a field left as nullopt is not
    // checked.
    ReplayFile::Expectation expected;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"another game version", {"9.9.9", std::nullopt, std::nullopt}, "made by game version"},
      {"another level", {std::nullopt, 8, std::nullopt}, "a replay of level 7, not of level 8"},
      {"other level data", {std::nullopt, 7, 1U}, "recorded on other level data"},
  };
  const std::vector<std::uint8_t> bytes = ReplayFile::Encode(SmallReplay());
  // The fully matching expectation must pass first, so that each refusal below comes from the one
  // field that differs.
  ASSERT_TRUE(ReplayFile::Decode(bytes, {game::GameVersion(), 7, 0x1234'5678'9abc'def0ULL}));
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReplayFile::Decode(bytes, c.expected, &why)) << c.what;
    EXPECT_EQ(why.rfind(c.reason, 0), 0U) << c.what << ": " << why;
  }
}

class ReplayFolderTest : public ::testing::Test {
 protected:
  ReplayFolderTest() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal. The assignment to folder_ copies the name before the array goes out of
    // scope.
    char pattern[] = "/tmp/replay-test-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  ~ReplayFolderTest() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(ReplayFolderTest, ASavedRunReplacesTheOldOneAndLeavesNoTemporaryFile) {
  const fs::path file = game::BestReplayPath(folder_, 7);
  EXPECT_EQ(file, folder_ / "replays" / "level7-best.jsr");
  RaceReplay first = SmallReplay();
  ASSERT_TRUE(ReplayFile::Save(file, first));
  RaceReplay second = SmallReplay();
  // A different finish time tells the second run from the first when it is read back.
  second.run.finishMs = 2600;
  ASSERT_TRUE(ReplayFile::Save(file, second));
  const std::optional<RaceReplay> best = game::LoadBestRun(folder_, 7, second.levelHash);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->run.finishMs, 2600);
  // Counts the entries of the folder: the one file is the replay itself, so nothing temporary
  // remains beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "replays"), fs::directory_iterator()),
            1);
}

TEST_F(ReplayFolderTest, ARefusedFileGivesOneLogLineNamingItAndAMissingOneNone) {
  const fs::path file = game::BestReplayPath(folder_, 3);
  engine::LogCapture log;
  EXPECT_FALSE(game::LoadBestRun(folder_, 3, 1));
  EXPECT_TRUE(log.Lines().empty()) << "no best run yet is nothing to report";

  // Nothing has been saved in this test, so the folder must be made before a file can be written
  // into it.
  fs::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the load below reads it.
  std::ofstream(file) << "not a replay";
  EXPECT_FALSE(game::LoadBestRun(folder_, 3, 1));
  ASSERT_EQ(log.Lines().size(), 1U);
  EXPECT_EQ(log.Lines()[0].text, "Replay refused: " + file.string() + ": not a replay file");
}

TEST_F(ReplayFolderTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  const fs::path file = game::LastReplayPath(folder_, 1);
  ASSERT_TRUE(ReplayFile::Save(file, SmallReplay()));
  // A folder where the temporary file would go.
  fs::create_directories(fs::path(file).concat(".tmp"));
  engine::LogCapture log;
  RaceReplay other = SmallReplay();
  other.run.finishMs = 9000;
  EXPECT_FALSE(ReplayFile::Save(file, other));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Replay not saved: cannot write " +
                                                        file.string() + ".tmp: Is a directory"));
  // With no field set, the load accepts a replay of any version, level or level data.
  ReplayFile::Expectation any;
  const std::optional<RaceReplay> kept = ReplayFile::Load(file, any);
  ASSERT_TRUE(kept);
  // 2500 is the first run's time; 9000 would mean that the failed save had replaced it.
  EXPECT_EQ(kept->run.finishMs, 2500);
}

}  // namespace
