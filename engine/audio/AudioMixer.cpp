/*
 * Compares the audio sources on active objects with the voices already started for them and sends
 * the device just the differences. Sync stamps every source it meets with the current sync number,
 * and SyncSource starts, restarts, stops or re-levels its voice. Entries without the new stamp are
 * then stopped and dropped.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
constexpr float kVolumeStep = 0.005F;

float DeviceVolume(const AudioSource& source) { return std::clamp(source.volume, 0.0F, 1.0F); }
}  // namespace

AudioMixer::~AudioMixer() {
  for (auto& [source, voice] : voices_) backend_.Stop(voice.handle);
}

void AudioMixer::Sync(const Scene& scene) {
  ++sync_;
  scene.ForEachObject([this](GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
      if (const auto* source = dynamic_cast<const AudioSource*>(component.get()))
        SyncSource(*source);
    }
  });
  // The source pointer is not followed here, since the source behind it may already be gone.
  std::erase_if(voices_, [this](auto& entry) {
    if (entry.second.seenInSync == sync_) return false;
    backend_.Stop(entry.second.handle);
    return true;
  });
}

void AudioMixer::SyncSource(const AudioSource& source) {
  auto [it, added] = voices_.try_emplace(&source);
  Voice& voice = it->second;
  voice.seenInSync = sync_;
  // A source first met while playing is stored one count behind, so the comparison below starts
  // it: with playCount 3 the entry holds 2.
  if (added) voice.playCount = source.isPlaying() ? source.playCount() - 1 : source.playCount();
  if (!source.isPlaying()) {
    if (voice.handle != AudioBackend::kNoVoice) backend_.Stop(voice.handle);
    voice.handle = AudioBackend::kNoVoice;
    voice.playCount = source.playCount();
    return;
  }
  const float volume = DeviceVolume(source);
  if (voice.playCount != source.playCount()) {
    backend_.Stop(voice.handle);
    voice.handle = backend_.Play(source.clip, source.loop, volume);
    // Stored even if Play gave kNoVoice, so a failed start is not repeated every frame.
    voice.playCount = source.playCount();
    voice.volume = volume;
  } else if (std::fabs(voice.volume - volume) > kVolumeStep) {
    backend_.SetVolume(voice.handle, volume);
    voice.volume = volume;
  }
}

}  // namespace engine
