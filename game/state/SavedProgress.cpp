/*
 * Turns jet ski and level numbers into store keys, and gathers progress changes in a batch that
 * stays in memory until SavedProgress::Save commits it. The chained calls return the same update,
 * so one commit carries them all.
 */
#include "game/state/SavedProgress.h"

namespace game {

std::string SavedProgress::JetSkiKey(int n) {
  return std::string(keys::kJetSkiPrefix) + std::to_string(n);
}

std::string SavedProgress::BestTimeKey(int level) {
  return std::string(keys::kBestTimePrefix) + std::to_string(level);
}

int SavedProgress::BestTime(int level) const {
  return store_.GetInt(BestTimeKey(level), keys::kNoBestTime);
}

// A jet ski with no stored key reads as 1, locked, so only an explicit 0 marks it owned.
int SavedProgress::JetSkiOwnership(int n) const {
  return store_.GetInt(JetSkiKey(n), keys::kJetSkiLocked);
}

void SavedProgress::SetJetSkiOwnership(int n, int value) { store_.SetInt(JetSkiKey(n), value); }

ProgressUpdate& ProgressUpdate::AddCoins(int amount) {
  batch_.Add(keys::kEarnedCoins.name, amount, keys::kEarnedCoins.defaultValue);
  return *this;
}

ProgressUpdate& ProgressUpdate::OpenNextLevel() {
  batch_.Add(keys::kLevelsUnlocked.name, 1, keys::kLevelsUnlocked.defaultValue);
  return *this;
}

ProgressUpdate& ProgressUpdate::OwnJetSki(int n) {
  batch_.Set(SavedProgress::JetSkiKey(n), keys::kJetSkiOwned);
  return *this;
}

ProgressUpdate& ProgressUpdate::SetBestTime(int level, int ms) {
  batch_.Set(SavedProgress::BestTimeKey(level), ms);
  return *this;
}

ProgressUpdate& ProgressUpdate::Set(const PreferenceKey& key, int value) {
  batch_.Set(key.name, value);
  return *this;
}

// The price goes in as a negative addition: 200 queues -200 against the stored balance, beside the
// ownership change.
void SavedProgress::BuyJetSki(int n, int price) {
  Save(ProgressUpdate().OwnJetSki(n).AddCoins(-price));
}

}  // namespace game
