/*
 * Synthesizes clips by name and checks the raw samples: their number, loudness, loop seam and
 * repeatability. No device is involved.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/ClipLibrary.h"

namespace engine {
namespace {

TEST(SoundSynthTest, EveryClipIsMadeAtItsLengthAudibleAndWithinRange) {
  for (const ClipLibrary::Clip& clip : ClipLibrary::Clips()) {
    SCOPED_TRACE(std::string(clip.name));
    const std::vector<float> pcm = SoundSynth::Synthesize(clip.name);
    EXPECT_EQ(pcm.size(),
              static_cast<std::size_t>(std::lround(clip.seconds * SoundSynth::kSampleRate)));
    float peak = 0.0F;
    double energy = 0.0;
    for (float s : pcm) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    // Every clip in the library peaks at the same level, 0.85, which leaves room below full scale.
    EXPECT_NEAR(peak, 0.85F, 1e-3F);
    // The peak alone would accept a single spike in a silent clip. One sample of 0.85 among 44100
    // has a root mean square of about 0.004 and fails here.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(pcm.size())), 0.01);
  }
}

TEST(SoundSynthTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"engine", "music"}) {
    SCOPED_TRACE(name);
    const std::vector<float> pcm = SoundSynth::Synthesize(name);
    // The step from the last sample to the first is no bigger than steps inside the clip.
    float largestStep = 0.0F;
    for (std::size_t i = 1; i < pcm.size(); ++i)
      largestStep = std::max(largestStep, std::fabs(pcm[i] - pcm[i - 1]));
    // In a loop the first sample follows the last, so this step is heard like any other.
    EXPECT_LE(std::fabs(pcm.front() - pcm.back()), largestStep);
  }
}

TEST(SoundSynthTest, UnknownClipsAndBadRatesGiveNothing) {
  EXPECT_TRUE(SoundSynth::Synthesize("trumpet").empty());
  EXPECT_TRUE(SoundSynth::Synthesize("engine", 0).empty());
  // Two calls must give identical samples, so the synthesis may not vary from call to call.
  EXPECT_EQ(SoundSynth::Synthesize("button"), SoundSynth::Synthesize("button"));
}

}  // namespace
}  // namespace engine
