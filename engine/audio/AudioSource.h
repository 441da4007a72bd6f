#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound emitter: a named clip (ClipLibrary.h) with volume and looping. Playback state is kept
// headless too: a clip counts as playing for its length in real time, a loop until stopped. The
// desktop mixer (AudioMixer.h) plays what is marked playing. Switching the component off stops
// it; switching it on again replays it when playOnAwake is set, as a looping engine sound needs.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;
  float volume = 1.0F;
  bool loop = false;
  bool playOnAwake = false;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("clip", clip);
    v.Visit("volume", volume);
    v.Visit("loop", loop);
    v.Visit("playOnAwake", playOnAwake);
  }
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Play", this, &AudioSource::Play);
    ops.Add("Stop", this, &AudioSource::Stop);
  }

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }

  // Restarts the clip from the beginning; ignored while the component is off.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  void SetVolume(float value) { volume = value < 0.0F ? 0.0F : value; }
  // Times the clip was (re)started; lets the mixer notice restarts.
  int playCount() const { return playCount_; }
  double startedAt() const { return startedAt_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
  double startedAt_ = 0.0;
};

}  // namespace engine
