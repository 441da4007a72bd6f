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

int SavedProgress::JetSkiOwnership(int n) const {
  return store_.GetInt(JetSkiKey(n), keys::kJetSkiLocked);
}

void SavedProgress::SetJetSkiOwnership(int n, int value) { store_.SetInt(JetSkiKey(n), value); }

void SavedProgress::BuyJetSki(int n, int coinsLeft) {
  const std::string ownership = JetSkiKey(n);
  const engine::PreferenceEntry purchase[] = {{ownership, keys::kJetSkiOwned},
                                              {keys::kEarnedCoins.name, coinsLeft}};
  store_.SetInts(purchase);
}

}  // namespace game
