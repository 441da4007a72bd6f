#pragma once

#include <string>
#include <string_view>

#include "engine/state/PreferenceStore.h"

namespace game {

// A preference key together with the default that every reader uses.
struct PreferenceKey {
  std::string_view name;
  int defaultValue;
};

// Every key the game keeps between scenes and runs.
namespace keys {
inline constexpr PreferenceKey kShowConsent{"showConsent", 0};    // 1 once the question is answered
inline constexpr PreferenceKey kSetConsent{"setConsent", 0};      // 1: personalised ads allowed
inline constexpr PreferenceKey kSelectedBoat{"SelectedBoat", 1};  // jet ski 1 to 3
inline constexpr PreferenceKey kLevelNo{"LevelNo", 1};            // level 1 to 15
inline constexpr PreferenceKey kLevelsUnlocked{"LevelsUnlocked", 1};  // levels 1..n are open
inline constexpr PreferenceKey kEarnedCoins{"EarnedCoins", 0};
inline constexpr PreferenceKey kGraphics{"Graphics", 1};  // 1 high, 0 low
// 1 once the player picked a quality in SETTINGS: the game never changes it after that.
inline constexpr PreferenceKey kGraphicsChosen{"GraphicsChosen", 0};
// 1 once a first race measured whether this machine holds 60 fps at high.
inline constexpr PreferenceKey kGraphicsMeasured{"GraphicsMeasured", 0};
inline constexpr PreferenceKey kGhost{"Ghost", 1};  // 1: race against the best run

// The best race time of level n in milliseconds lives under "BestTime" + n; 0 means none yet.
inline constexpr std::string_view kBestTimePrefix = "BestTime";
inline constexpr int kNoBestTime = 0;

// Ownership of jet ski n lives under "JetSki" + n. Note the inverted sense: 1 means locked.
inline constexpr std::string_view kJetSkiPrefix = "JetSki";
inline constexpr int kJetSkiLocked = 1;
inline constexpr int kJetSkiOwned = 0;
}  // namespace keys

// Changes to progress saved together in one transaction (a win's reward, a purchase): after a
// crash either all or none are stored. Counters are raised inside the transaction, from the
// value on disk, never written as a total read earlier.
class ProgressUpdate {
 public:
  ProgressUpdate& AddCoins(int amount);
  ProgressUpdate& OpenNextLevel();
  ProgressUpdate& OwnJetSki(int n);
  ProgressUpdate& SetBestTime(int level, int ms);
  ProgressUpdate& Set(const PreferenceKey& key, int value);
  const engine::PreferenceBatch& batch() const { return batch_; }

 private:
  engine::PreferenceBatch batch_;
};

// Typed access to the saved keys. Values are passed through as stored; readers judge ranges.
class SavedProgress {
 public:
  explicit SavedProgress(engine::PreferenceStore& store) : store_(store) {}

  // "JetSki" followed by n in decimal, e.g. "JetSki2".
  static std::string JetSkiKey(int n);
  // "BestTime" followed by the level number in decimal, e.g. "BestTime1".
  static std::string BestTimeKey(int level);

  int ShowConsent() const { return Get(keys::kShowConsent); }
  void SetShowConsent(int value) { Set(keys::kShowConsent, value); }
  int SetConsent() const { return Get(keys::kSetConsent); }
  void SetSetConsent(int value) { Set(keys::kSetConsent, value); }
  int JetSkiOwnership(int n) const;
  void SetJetSkiOwnership(int n, int value);
  // Ownership of jet ski n and its price taken from the balance, in one transaction, so a
  // crash can neither hand out a free jet ski nor take the coins without one.
  void BuyJetSki(int n, int price);
  void Save(const ProgressUpdate& update) { store_.Commit(update.batch()); }
  int SelectedBoat() const { return Get(keys::kSelectedBoat); }
  void SetSelectedBoat(int value) { Set(keys::kSelectedBoat, value); }
  int LevelNo() const { return Get(keys::kLevelNo); }
  void SetLevelNo(int value) { Set(keys::kLevelNo, value); }
  int LevelsUnlocked() const { return Get(keys::kLevelsUnlocked); }
  void SetLevelsUnlocked(int value) { Set(keys::kLevelsUnlocked, value); }
  int EarnedCoins() const { return Get(keys::kEarnedCoins); }
  void SetEarnedCoins(int value) { Set(keys::kEarnedCoins, value); }
  int Graphics() const { return Get(keys::kGraphics); }
  void SetGraphics(int value) { Set(keys::kGraphics, value); }
  bool GraphicsChosen() const { return Get(keys::kGraphicsChosen) != 0; }
  void SetGraphicsChosen() { Set(keys::kGraphicsChosen, 1); }
  bool GraphicsMeasured() const { return Get(keys::kGraphicsMeasured) != 0; }
  void SetGraphicsMeasured() { Set(keys::kGraphicsMeasured, 1); }
  int Ghost() const { return Get(keys::kGhost); }
  void SetGhost(int value) { Set(keys::kGhost, value); }
  bool GhostOn() const { return Ghost() != 0; }
  int BestTime(int level) const;

 private:
  int Get(const PreferenceKey& key) const { return store_.GetInt(key.name, key.defaultValue); }
  void Set(const PreferenceKey& key, int value) { store_.SetInt(key.name, value); }

  engine::PreferenceStore& store_;
};

}  // namespace game
