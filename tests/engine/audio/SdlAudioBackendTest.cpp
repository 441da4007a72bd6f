/*
 * Plays a clip through SDL into a file and compares the recorded samples with what SoundSynth
 * makes for the same name. The fixture sets SDL's environment variables while it is built, before
 * a test creates its backend, since SDL looks at them when audio starts. The second test names a
 * driver that does not exist and checks that the backend then stays silent and warns once.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "tests/support/ScopedVariable.h"

namespace engine {
namespace {

// SDL's disk driver stands in for a sound card: it writes what the device is fed to a file.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the path is still valid. Removing a file that was
  // not created is no error.
  ~SdlAudioBackendTest() override { std::filesystem::remove(file_); }

  // The left channel of what the device played, checking that the right one matches it.
  std::vector<std::int16_t> Played() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::int16_t> stereo(std::filesystem::file_size(file_) / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(stereo.data()),
            static_cast<std::streamsize>(stereo.size() * sizeof(std::int16_t)));
    std::vector<std::int16_t> left;
    // Samples are interleaved, left then right, so the loop goes in pairs; the bound i + 1 leaves
    // out an odd sample at the end.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
      left.push_back(stereo[i]);
      EXPECT_EQ(stereo[i + 1], stereo[i]);
    }
    return left;
  }

  // Declared before fileVariable_, which is built from it. The process id keeps test processes
  // running side by side from writing to the same file.
  std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                ("jetski-audio-" + std::to_string(::getpid()) + ".raw");
  const ::test::ScopedVariable driver_{"SDL_AUDIODRIVER", "disk"};
  const ::test::ScopedVariable fileVariable_{"SDL_DISKAUDIOFILE", file_.string()};
  // Milliseconds a buffer, well ahead of real time.
  const ::test::ScopedVariable delay_{"SDL_DISKAUDIODELAY", "1"};
};

TEST_F(SdlAudioBackendTest, TheDevicePlaysAOneShotThroughToItsEnd) {
  {
    // The block ends the backend's life before the file is read, so the recording is no longer
    // growing.
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.open());
    EXPECT_EQ(backend.Play("no such clip", false, 1.0F), AudioBackend::kNoVoice);
    const int voice = backend.Play("button", false, 1.0F);
    ASSERT_NE(voice, AudioBackend::kNoVoice);
    // Bounded only so that a stuck device fails instead of hanging.
    for (int i = 0; i < 10000 && backend.IsPlaying(voice); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Tells a clip that ended from a loop that ran out of tries.
    EXPECT_FALSE(backend.IsPlaying(voice));
  }
  const std::vector<float> clip = SoundSynth::Synthesize("button");
  const std::vector<std::int16_t> played = Played();
  // The recording may start with silence, and the clip itself may start with samples that round to
  // 0. The first non-zero sample in the file thus matches clip[firstLoud], not clip[0]. With
  // firstLoud 3 and the first sound at 1027, the clip starts at 1024.
  std::size_t firstLoud = 0;
  while (firstLoud < clip.size() && std::lround(clip[firstLoud] * 32767.0F) == 0) ++firstLoud;
  std::size_t start = 0;
  while (start < played.size() && played[start] == 0) ++start;
  // These are unsigned numbers, so the subtraction below would wrap round if start were the
  // smaller.
  ASSERT_GE(start, firstLoud);
  start -= firstLoud;
  ASSERT_GE(played.size(), start + clip.size());
  // A difference of 1 is allowed because the conversion to 16 bits may round or cut off.
  for (std::size_t i = 0; i < clip.size(); ++i)
    ASSERT_NEAR(played[start + i], clip[i] * 32767.0F, 1.0F) << "sample " << i;
  for (std::size_t i = start + clip.size(); i < played.size(); ++i)
    ASSERT_EQ(played[i], 0) << "after the end, sample " << i;
}

TEST(SdlAudioBackendSilentTest, WithoutADeviceItPlaysNothingAndSaysSoOnce) {
  const ::test::ScopedVariable driver("SDL_AUDIODRIVER", "no-such-driver");
  // Set up before the backend so that a warning from its constructor is caught too.
  LogCapture log;
  {
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.open());
    const int voice = backend.Play("engine", true, 1.0F);
    EXPECT_EQ(voice, AudioBackend::kNoVoice);
    // The calls on kNoVoice must do nothing and log nothing, or the count of one line below fails.
    backend.SetVolume(voice, 0.5F);
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
  }
  // Checked after the block, so lines logged while the backend is destroyed count as well. The
  // ASSERT also protects the Lines()[0] reads that follow.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("playing silently"), std::string::npos);
}

}  // namespace
}  // namespace engine
