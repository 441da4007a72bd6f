#pragma once

#include <string_view>
#include <unordered_map>

namespace engine {

class AudioSource;
class Scene;

// What the mixer needs from a sound device. A voice is a handle for one playing clip; a finished
// or stopped voice stays invalid, even when the device reuses its channel.
class AudioBackend {
 public:
  static constexpr int kNoVoice = -1;

  virtual ~AudioBackend() = default;
  virtual int Play(std::string_view clip, bool loop, float volume) = 0;
  // Stop and SetVolume ignore kNoVoice and voices that have ended.
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};

// Makes the device play what the scene's audio sources say, once per frame: starts and restarts,
// stops, and volume changes (the engine loop follows the drive this way). Sources that leave the
// scene or go inactive are stopped.
class AudioMixer {
 public:
  explicit AudioMixer(AudioBackend& backend) : backend_(backend) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();

  void Sync(const Scene& scene);
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    int handle = AudioBackend::kNoVoice;
    int playCount = 0;
    float volume = 0.0F;
    unsigned seenInSync = 0;
  };

  void SyncSource(const AudioSource& source);

  AudioBackend& backend_;
  std::unordered_map<const AudioSource*, Voice> voices_;
  unsigned sync_ = 0;
};

}  // namespace engine
