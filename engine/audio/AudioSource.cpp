/*
 * Tracks playback by the clock alone: Play stamps the real time, and isPlaying compares the time
 * since then with the clip's length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  playing_ = true;
  ++playCount_;
  startedAt_ = time().realtimeSinceStartup;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // playing_ stays set after a one-shot; elapsed time ends it.
  const double length = ClipLibrary::LengthSeconds(clip);
  return time().realtimeSinceStartup - startedAt_ < length;
}

}  // namespace engine
