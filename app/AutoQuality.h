#pragma once

#include <chrono>

namespace engine {
class PreferenceStore;
}

namespace app {

// Switches the game to low quality by itself on a machine that cannot hold 60 fps at high: it
// watches the first race after an install and decides once. The player's own choice in
// SETTINGS always wins: once made, nothing here changes the quality again.
class AutoQuality {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // Frames of a race that go by before the watch starts (the load's and the intro's), and the
  // frames watched.
  static constexpr int kSettlingFrames = 180;
  static constexpr int kWatchedFrames = 180;
  // A frame's work past this misses a 60 Hz swap.
  static constexpr Duration kFrameBudget = std::chrono::microseconds(16667);
  static constexpr const char* kNotice = "Graphics set to LOW: this device cannot keep HIGH smooth";

  explicit AutoQuality(engine::PreferenceStore& prefs) : prefs_(prefs) {}

  // One rendered frame and its work time; racing while a race scene runs with time going on.
  // True when this frame switched the quality to low.
  bool Frame(Duration work, bool racing);

 private:
  bool Watching() const;

  engine::PreferenceStore& prefs_;
  int raceFrames_ = 0;
  int slowFrames_ = 0;
};

}  // namespace app
