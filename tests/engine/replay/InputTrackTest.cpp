/*
 * Checks that a track of recorded input comes back from its byte form bit for bit, that malformed
 * bytes are refused, and that a recorded run can be played back. The encoding tests pass an
 * InputTrack through Encode and then DecodeTrack, and literal byte arrays pin the format, so a
 * change of layout has to change them too. The last test hooks first a recorder and then a player
 * into a live engine and steps its frames by hand.
 */
#include "engine/replay/InputTrack.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/replay/InputPlayer.h"
#include "engine/replay/InputRecorder.h"
#include "engine/ui/Button.h"

namespace {

// Counts its presses, as a button's action target.
class PressCounter : public engine::Component {
  ENGINE_COMPONENT(PressCounter)
 public:
  int presses = 0;
  void DescribeOperations(engine::OperationTable& ops) override {
    // This name must match the "Count" string in the action that the playback test gives its
    // button.
    ops.Add("Count", this, &PressCounter::Count);
  }
  void Count() { ++presses; }
};

using engine::FrameInput;
using engine::InputTrack;
using engine::Key;
using engine::PointerEvent;

// Frames that exercise every part of the encoding: unchanged frames, new frame times, axes at
// their ends, a key held and one tapped within a frame, pointer events and the flags.
InputTrack MixedTrack() {
  InputTrack track;
  FrameInput a;
  a.realFrameTime = 1.0 / 60.0;
  track.frames.push_back(a);
  // The same frame twice, to cover a frame with nothing changed.
  track.frames.push_back(a);
  FrameInput b = a;
  b.realFrameTime = 0.0213;
  b.axes = {-1.0F, 1.0F, 0.25F, -0.0F};
  b.keysDown = 1U << static_cast<unsigned>(Key::Up);
  // Space is pressed but absent from keysDown, which makes it the key tapped within the frame; Up
  // is in both and stays held into the next frame.
  b.keysPressed =
      (1U << static_cast<unsigned>(Key::Up)) | (1U << static_cast<unsigned>(Key::Space));
  track.frames.push_back(b);
  FrameInput c = b;
  c.keysPressed = 0;
  c.pointers = {{0, PointerEvent::Phase::Down, {512.0F, 40.5F}},
                {3, PointerEvent::Phase::Up, {-2.0F, 700.0F}}};
  c.focusLost = true;
  c.usingTouch = true;
  track.frames.push_back(c);
  FrameInput d = c;
  d.pointers.clear();
  d.focusLost = false;
  track.frames.push_back(d);
  // Clicks stand in frame order, and two may share a frame.
  track.clicks = {{0, "UI/BriefPanel/StartButton"}, {3, "UI/PauseButton"}, {3, "UI/Other"}};
  return track;
}

std::vector<std::uint8_t> Encode(const InputTrack& track) {
  engine::ByteWriter out;
  engine::EncodeTrack(track, out);
  return out.bytes();
}

TEST(InputTrack, EveryKindOfFrameReadsBackAsItWasWritten) {
  const InputTrack track = MixedTrack();
  const std::vector<std::uint8_t> bytes = Encode(track);
  engine::ByteReader in(bytes);
  InputTrack back;
  ASSERT_TRUE(engine::DecodeTrack(in, back));
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(back, track);
  // Checked apart from the equality above, because -0.0F == 0.0F holds for floats and a lost sign
  // could pass there.
  EXPECT_TRUE(std::signbit(back.frames[2].axes[3])) << "-0 stays -0: a replay is bit for bit";
}

TEST(InputTrack, AnAxisThatTurnsFromZeroToMinusZeroIsKept) {
  InputTrack track;
  track.frames.resize(2);
  track.frames[1].axes[0] = -0.0F;  // equal to 0 by value, not in what it does to a product
  const std::vector<std::uint8_t> bytes = Encode(track);
  engine::ByteReader in(bytes);
  InputTrack back;
  ASSERT_TRUE(engine::DecodeTrack(in, back));
  EXPECT_FALSE(std::signbit(back.frames[0].axes[0]));
  EXPECT_TRUE(std::signbit(back.frames[1].axes[0]));
}

TEST(InputTrack, AFrameInWhichNothingChangedTakesOneByte) {
  InputTrack track;
  FrameInput still;
  still.realFrameTime = 1.0 / 60.0;
  track.frames.assign(1000, still);
  // Count, the first frame (flag and time), 999 single flag bytes, no clicks.
  EXPECT_EQ(Encode(track).size(), 2U + 9U + 999U + 1U);
}

// Each case breaks one field of an otherwise sound encoding.
struct BadTrack {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

TEST(InputTrack, InputThatTheWriterCouldNotHaveWrittenIsRefused) {
  // Adding a key stops the build here until the key cases are moved to the new last bit and the
  // one after it.
  static_assert(static_cast<int>(engine::Key::Count) == 15, "the key cases below name bits 14, 15");
  // Wraps one frame's bytes, flag byte first, into a whole track: a frame count of 1 before it and
  // a click count of 0 after it.
  auto withFrame = [](std::initializer_list<std::uint8_t> frame) {
    std::vector<std::uint8_t> bytes = {1};
    bytes.insert(bytes.end(), frame);
    bytes.push_back(0);  // no clicks
    return bytes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Lowest byte first, so 1.5F, which is 0x3FC00000, gives 00 00 C0 3F.
  auto f32 = [](float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    return std::vector<std::uint8_t>{
        static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  };
  // One frame with flag 2, which announces four axis floats. NaN needs its own case since it fails
  // every ordered comparison, so a test for "below -1 or above 1" would let it through.
  std::vector<std::uint8_t> axisNaN = {1, 2};
  for (float v : {0.0F, nan, 0.0F, 0.0F}) {
    const auto b = f32(v);
    axisNaN.insert(axisNaN.end(), b.begin(), b.end());
  }
  axisNaN.push_back(0);
  std::vector<std::uint8_t> axisTooLarge = {1, 2};
  for (float v : {1.5F, 0.0F, 0.0F, 0.0F}) {
    const auto b = f32(v);
    axisTooLarge.insert(axisTooLarge.end(), b.begin(), b.end());
  }
  axisTooLarge.push_back(0);
  // In the frame's flag byte 1 announces a time, 2 axes, 4 two key masks and 8 pointer events. FF
  // FF 03 reads as 127 + 127 * 128 + 3 * 16384 = 65535 frames with a single byte left to hold
  // them. 80 80 02 is 2 << 14, which is bit 15. A pointer event is an id, a phase and two floats;
  // a click is a frame index, a path length and the path.
  const std::vector<BadTrack> cases = {
      {"empty input", {}},
      {"more frames than bytes", {0xFF, 0xFF, 0x03, 0}},
      {"an unknown flag", withFrame({0x40})},
      {"a frame time cut short", withFrame({1, 0, 0, 0})},
      {"an axis that is not a number", axisNaN},
      {"an axis beyond full lock", axisTooLarge},
      {"a key past the last one", withFrame({4, 0x80, 0x80, 0x02, 0})},  // bit 15
      {"a pointer flag with no events", withFrame({8, 0})},
      {"a pointer phase past Up", withFrame({8, 1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"a number of eleven bytes",
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
      {"a click after the last frame", {1, 0, 1, 1, 1, 'X'}},
      {"a click with no path", {1, 0, 1, 0, 0}},
      {"clicks out of frame order", {2, 0, 0, 2, 1, 1, 'A', 0, 1, 'B'}},
  };
  // The same shapes with sound values read, so each case fails for its own fault.
  for (const auto& sound : {withFrame({0}), withFrame({8, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}),
                            withFrame({4, 0x80, 0x80, 0x01, 0}),  // the last key, bit 14
                            std::vector<std::uint8_t>{2, 0, 0, 2, 0, 1, 'A', 1, 1, 'B'}}) {
    engine::ByteReader in(sound);
    InputTrack back;
    EXPECT_TRUE(engine::DecodeTrack(in, back));
  }
  for (const BadTrack& c : cases) {
    engine::ByteReader in(c.bytes);
    InputTrack back;
    EXPECT_FALSE(engine::DecodeTrack(in, back)) << c.what;
  }
}

TEST(InputTrack, ARecordedRunPlaysBackItsFramesAndScriptedPresses) {
  engine::Engine engine(engine::EngineServices::ForTests(), ".");
  engine::Scene& scene = engine.CreateEmptyScene();
  engine::GameObject& ui = scene.CreateObject("UI");
  engine::GameObject& start = scene.CreateObject("Start", &ui);
  auto& counter = start.AddComponent<PressCounter>();
  auto& button = start.AddComponent<engine::Button>();
  button.onClick.actions.push_back(engine::Action{&start, "PressCounter", "Count", {}});
  // A reference, so the checks below see the live count and not a copy taken at zero.
  const int& presses = counter.presses;

  engine::InputRecorder recorder;
  engine.SetFrameTap(&recorder);
  engine.input().SetAxis("Vertical", 0.5F);
  engine.RunFrame(0.02);
  // Falls after frame 0 has run, so the recorder files it under frame 1, the one that follows.
  button.Click();  // a script's press, between frames
  engine.input().SetKey(Key::Space, true);
  engine.RunFrame(0.03);
  engine.SetFrameTap(nullptr);
  ASSERT_EQ(presses, 1);
  ASSERT_EQ(recorder.track().clicks.size(), 1U);
  EXPECT_EQ(recorder.track().clicks[0].path, "UI/Start");
  EXPECT_EQ(recorder.track().clicks[0].frame, 1U);

  engine::InputPlayer player(engine, recorder.track());
  // The live input is set to differ from the recording, so the 0.5 read during playback can only
  // come from the track.
  engine.input().SetAxis("Vertical", 0.0F);
  engine.input().SetKey(Key::Space, false);
  engine.SetFrameTap(&player);
  const double before = engine.time().time;
  engine.RunFrame(1.0);  // the recorded frame time wins over the platform's
  EXPECT_DOUBLE_EQ(engine.time().time - before, 0.02);
  EXPECT_EQ(engine.input().GetAxis("Vertical"), 0.5F);
  EXPECT_EQ(presses, 1) << "not pressed before the frame it came before";
  engine.RunFrame(1.0);
  // The recorded click is found again by its path and runs the button's action, taking the count
  // from 1 to 2.
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(player.finished());
  // The engine can still be stepped once the track has run out, but the clock stays at 0.02 + 0.03
  // = 0.05.
  engine.RunFrame(1.0);
  EXPECT_DOUBLE_EQ(engine.time().time - before, 0.05) << "no time passes after the last frame";
  // The player is destroyed before the engine, which was declared first, so it is unhooked while
  // both still exist.
  engine.SetFrameTap(nullptr);
}

}  // namespace
