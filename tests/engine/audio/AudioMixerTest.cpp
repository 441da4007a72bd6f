/*
 * Turns the state of a scene's audio sources into calls on a fake device and checks those calls. A
 * test changes its sources, then calls Frame, which runs the engine and lets the mixer compare the
 * scene with the voices it holds. The device therefore shows a change only after the next Frame,
 * and the checks read it from the fake's record.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Records what the mixer asks of the device.
class FakeBackend final : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    bool loop;
    float volume;
    bool playing = true;
  };
  int Play(std::string_view clip, bool loop, float volume) override {
    // Voice numbers start at 1 and are never reused, so a test can name the first sound as voice 1
    // even after it has stopped.
    voices.emplace(next, Voice{std::string(clip), loop, volume});
    return next++;
  }
  void Stop(int voice) override {
    if (auto it = voices.find(voice); it != voices.end()) it->second.playing = false;
  }
  void SetVolume(int voice, float volume) override {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
  }
  bool IsPlaying(int voice) const override {
    const auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
  }
  int Playing() const {
    int count = 0;
    for (const auto& [id, v] : voices) count += v.playing ? 1 : 0;
    return count;
  }
  // Stopped voices stay in the map. Its size is thus the number of plays asked for so far, while
  // Playing() counts those still sounding.
  std::map<int, Voice> voices;
  int next = 1;
};

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
  }
  // The source is owned by the scene and stays silent until the test calls Play on it.
  AudioSource& Source(const std::string& name, const std::string& clip, bool loop) {
    auto& source = scene_->CreateObject(name).AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }
  void Frame() {
    // The frame comes first, so the mixer reads the sources as the frame left them.
    engine_.RunFrame(1.0 / 60.0);
    mixer_.Sync(*scene_);
  }

  Engine engine_;
  Scene* scene_ = nullptr;
  FakeBackend backend_;
  // Built from backend_, so it has to be declared after it.
  AudioMixer mixer_{backend_};
};

TEST_F(AudioMixerTest, PlaysRestartsAndStopsWhatTheSourcesSay) {
  AudioSource& splash = Source("Splash", "splash", false);
  Frame();
  EXPECT_TRUE(backend_.voices.empty());
  splash.Play();
  Frame();
  ASSERT_EQ(backend_.voices.size(), 1u);
  EXPECT_EQ(backend_.voices.at(1).clip, "splash");
  EXPECT_FALSE(backend_.voices.at(1).loop);
  Frame();
  EXPECT_EQ(backend_.voices.size(), 1u);  // still the same sound
  // Playing a source that already sounds restarts it: the mixer stops voice 1 and opens voice 2,
  // which gives two records with one still playing.
  splash.Play();
  Frame();
  EXPECT_EQ(backend_.voices.size(), 2u);
  EXPECT_FALSE(backend_.voices.at(1).playing);
  splash.Stop();
  Frame();
  EXPECT_EQ(backend_.Playing(), 0);
}

TEST_F(AudioMixerTest, TheEngineLoopFollowsItsSourceVolume) {
  AudioSource& engineSound = Source("Engine", "engine", true);
  engineSound.volume = 0.0F;
  engineSound.Play();
  Frame();
  ASSERT_EQ(backend_.voices.size(), 1u);
  EXPECT_TRUE(backend_.voices.at(1).loop);
  // The volume changes on the running voice: a throttle of 0.8 gives 0.4. The last value is 0, and
  // the voice must survive that silence, since the size is still 1 at the end.
  for (float throttle : {0.2F, 0.8F, 1.0F, 0.0F}) {
    engineSound.SetVolume(0.5F * throttle);
    Frame();
    EXPECT_FLOAT_EQ(backend_.voices.at(1).volume, 0.5F * throttle);
  }
  // Written to the field directly, so the limit seen here is applied on the way to the device.
  engineSound.volume = 3.0F;  // a device volume stays within full scale
  Frame();
  EXPECT_FLOAT_EQ(backend_.voices.at(1).volume, 1.0F);
  EXPECT_EQ(backend_.voices.size(), 1u);
}

TEST_F(AudioMixerTest, SourcesThatGoAwayAreSilenced) {
  AudioSource& music = Source("Music", "music", true);
  AudioSource& engineSound = Source("Engine", "engine", true);
  music.Play();
  engineSound.Play();
  Frame();
  ASSERT_EQ(backend_.Playing(), 2);
  // One source is switched off with its object and the other is destroyed. The mixer must stop
  // both voices and also forget them, hence the voice count of 0.
  music.gameObject().SetActive(false);
  scene_->Destroy(engineSound.gameObject());
  Frame();
  EXPECT_EQ(backend_.Playing(), 0);
  EXPECT_EQ(mixer_.voiceCount(), 0);
}

}  // namespace
}  // namespace engine
