/*
 * Checks when an audio source counts as playing, without any mixer or device. Each test builds a
 * source in an empty scene, moves time on by running engine frames of a sixtieth of a second, and
 * reads the source's own state.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }
  AudioSource& Source(const std::string& clip, bool loop = false, bool playOnAwake = false) {
    GameObject& object = scene_->CreateObject(clip);
    // Kept off while the fields are filled in, so the source is switched on with its clip and
    // playOnAwake already set.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    source.playOnAwake = playOnAwake;
    object.SetActive(true);
    return source;
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.2 s is 12 frames, and plain truncation could lose
    // one if the division came out just below 12.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine_.RunFrame(kFrame);
  }

  Engine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(AudioSourceTest, AOneShotPlaysForItsClipLengthInRealTime) {
  AudioSource& flash = Source("flash");
  EXPECT_FALSE(flash.isPlaying());
  engine_.SetTimeScale(0.0);  // the action camera's flashes sound while the game is frozen
  flash.Play();
  EXPECT_TRUE(flash.isPlaying());
  // Looks 0.1 s before the end and then 0.1 s after it. Both margins are several frames wide, so
  // rounding to whole frames cannot change the answer.
  Seconds(ClipLibrary::LengthSeconds("flash") - 0.1);
  EXPECT_TRUE(flash.isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(flash.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndEachPlayRestarts) {
  AudioSource& music = Source("music", true);
  music.Play();
  // This is 1200 frames, and the loop must still be playing after them.
  Seconds(20.0);
  EXPECT_TRUE(music.isPlaying());
  music.Play();
  EXPECT_EQ(music.playCount(), 2);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffSilencesAndSwitchingOnReplaysAnAwakeSound) {
  AudioSource& engineSound = Source("engine", true, true);
  EXPECT_TRUE(engineSound.isPlaying());
  engineSound.SetEnabled(false);
  EXPECT_FALSE(engineSound.isPlaying());
  engineSound.Play();  // ignored while off
  EXPECT_FALSE(engineSound.isPlaying());
  engineSound.SetEnabled(true);
  EXPECT_TRUE(engineSound.isPlaying());
  // One play came from waking and one from switching on again; the call made while off is not
  // counted.
  EXPECT_EQ(engineSound.playCount(), 2);

  // Without playOnAwake, switching off and on again starts nothing.
  AudioSource& splash = Source("splash");
  splash.SetEnabled(false);
  splash.SetEnabled(true);
  EXPECT_FALSE(splash.isPlaying());
}

TEST_F(AudioSourceTest, VolumeNeverGoesBelowSilence) {
  AudioSource& engineSound = Source("engine", true);
  engineSound.SetVolume(-0.5F);
  EXPECT_FLOAT_EQ(engineSound.volume, 0.0F);
  engineSound.SetVolume(0.5F);
  EXPECT_FLOAT_EQ(engineSound.volume, 0.5F);
}

}  // namespace
}  // namespace engine
