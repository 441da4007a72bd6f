/*
 * Feeds short clips of known samples to the mixer and compares its output number by number. Play
 * returns a handle, Mix fills the next buffer and moves each voice on, and the other calls reach a
 * voice through its handle. Time passes only when Mix is called, so the tests decide exactly where
 * in a clip a voice stands.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Pcm = std::vector<std::int16_t>;

// Three different samples, so the output shows which position of the clip was played.
const Pcm kRamp = {100, 200, 300};
const Pcm kTick = {5};

// Mixes the frames into a buffer full of noise and returns the left channel, checking that the
// right one matches it.
Pcm MixFrames(VoiceMixer& mixer, std::size_t frames) {
  // Two samples for each frame. The filler shows up if Mix adds to the buffer or leaves part of it
  // unwritten.
  std::vector<std::int16_t> stereo(frames * 2, 7777);
  mixer.Mix(stereo);
  Pcm left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] = stereo[2 * i];
    EXPECT_EQ(stereo[2 * i + 1], left[i]) << "frame " << i;
  }
  return left;
}

TEST(VoiceMixerTest, LoopsWrapAndOneShotsEnd) {
  struct Case {
    bool loop;
    std::size_t frames;
    Pcm heard;
    bool playingAfter;
  };
  // A one-shot ends with the buffer that takes its last sample: after exactly 3 frames it is
  // already over, without waiting for another Mix. When the buffer is longer, the rest is 0.
  const Case cases[] = {
      {true, 7, {100, 200, 300, 100, 200, 300, 100}, true},
      {true, 3, {100, 200, 300}, true},
      {false, 2, {100, 200}, true},
      {false, 3, {100, 200, 300}, false},
      {false, 5, {100, 200, 300, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.frames << " frames");
    VoiceMixer mixer;
    const int voice = mixer.Play(kRamp, c.loop, 1.0F);
    ASSERT_NE(voice, VoiceMixer::kNoVoice);
    EXPECT_EQ(MixFrames(mixer, c.frames), c.heard);
    EXPECT_EQ(mixer.IsPlaying(voice), c.playingAfter);
  }
}

TEST(VoiceMixerTest, ALoopGoesOnAcrossBuffers) {
  VoiceMixer mixer;
  mixer.Play(kRamp, true, 1.0F);
  // Two of the three samples are used up here, so the next buffer has to begin with 300 before it
  // wraps to 100.
  EXPECT_EQ(MixFrames(mixer, 2), (Pcm{100, 200}));
  EXPECT_EQ(MixFrames(mixer, 4), (Pcm{300, 100, 200, 300}));
}

TEST(VoiceMixerTest, NothingPlayingIsSilence) {
  VoiceMixer mixer;
  EXPECT_EQ(MixFrames(mixer, 4), Pcm(4, 0));
}

TEST(VoiceMixerTest, VolumeScalesWithinSilenceAndFullScale) {
  const Pcm clip = {1000, -1000};
  struct Case {
    float volume;
    Pcm heard;
  };
  // Volumes above 1 act as 1 and those below 0 as 0, so a negative volume cannot turn the wave
  // upside down.
  const Case cases[] = {
      {1.0F, {1000, -1000}}, {0.5F, {500, -500}}, {0.0F, {0, 0}},
      {2.0F, {1000, -1000}}, {-1.0F, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume);
    VoiceMixer started;
    started.Play(clip, true, c.volume);
    EXPECT_EQ(MixFrames(started, 2), c.heard);
    VoiceMixer changed;
    // Starts at 0.25, so a SetVolume without effect would be heard as 250 and fail every case.
    changed.SetVolume(changed.Play(clip, true, 0.25F), c.volume);
    EXPECT_EQ(MixFrames(changed, 2), c.heard);
  }
}

TEST(VoiceMixerTest, VoicesAddUpAndClipAtFullScaleInsteadOfWrappingAround) {
  VoiceMixer mixer;
  const Pcm loud = {20000, -20000, 10};
  for (int i = 0; i < VoiceMixer::kVoices; ++i) mixer.Play(loud, true, 1.0F);
  // The small sample shows that all voices are summed: 32 times 10 is 320. The loud ones reach
  // 640000 either way and are held at the 16-bit limits.
  EXPECT_EQ(MixFrames(mixer, 3), (Pcm{32767, -32768, 320}));
}

TEST(VoiceMixerTest, AStoppedVoiceFallsSilentAtOnce) {
  VoiceMixer mixer;
  const int ramp = mixer.Play(kRamp, true, 1.0F);
  mixer.Play(kTick, true, 1.0F);
  // Moves both voices into their clips first, so the stop hits a voice that has already been
  // heard.
  MixFrames(mixer, 1);
  mixer.Stop(ramp);
  EXPECT_FALSE(mixer.IsPlaying(ramp));
  EXPECT_EQ(MixFrames(mixer, 2), (Pcm{5, 5}));
}

TEST(VoiceMixerTest, AnEndedVoiceDoesNotReachTheNewerPlayInItsSlot) {
  VoiceMixer mixer;
  const int old = mixer.Play(kTick, false, 1.0F);
  MixFrames(mixer, 1);
  const int newer = mixer.Play(kRamp, true, 1.0F);
  ASSERT_NE(newer, old);
  // A handle belongs to one play, not to a slot. Stopping or muting through the old one must leave
  // the newer play at full volume and at its first sample.
  mixer.Stop(old);
  mixer.SetVolume(old, 0.0F);
  EXPECT_FALSE(mixer.IsPlaying(old));
  EXPECT_TRUE(mixer.IsPlaying(newer));
  EXPECT_EQ(MixFrames(mixer, 3), kRamp);
}

TEST(VoiceMixerTest, PlaysBeyondTheVoicesAreRefusedUntilOneIsFree) {
  VoiceMixer mixer;
  std::vector<int> voices;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) voices.push_back(mixer.Play(kRamp, true, 1.0F));
  EXPECT_EQ(mixer.Play(kRamp, true, 1.0F), VoiceMixer::kNoVoice);
  // Frees exactly one voice, so the next Play succeeds. The old handle stays dead even so, as the
  // last loop checks along with the others still playing.
  mixer.Stop(voices[5]);
  const int again = mixer.Play(kRamp, true, 1.0F);
  EXPECT_NE(again, VoiceMixer::kNoVoice);
  for (int voice : voices) EXPECT_EQ(mixer.IsPlaying(voice), voice != voices[5]);
}

TEST(VoiceMixerTest, AnEmptyClipOrNoVoiceIsIgnored) {
  VoiceMixer mixer;
  // An empty clip has no sample to play, so it gets no voice even as a loop.
  EXPECT_EQ(mixer.Play({}, true, 1.0F), VoiceMixer::kNoVoice);
  mixer.Stop(VoiceMixer::kNoVoice);
  mixer.SetVolume(VoiceMixer::kNoVoice, 1.0F);
  EXPECT_FALSE(mixer.IsPlaying(VoiceMixer::kNoVoice));
  EXPECT_EQ(MixFrames(mixer, 2), Pcm(2, 0));
}

}  // namespace
}  // namespace engine
