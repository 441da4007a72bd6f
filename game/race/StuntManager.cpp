/*
 * Tracks a stunt as a shrinking list of boxes still to be passed. Starting one fills BF or FF from
 * allPoints, each StuntBoxTaken call erases one entry, and the call that finds the list empty
 * completes the stunt, resets the state and tells the current jet ski.
 */
#include "game/race/StuntManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/StuntBox.h"

namespace game {

void StuntManager::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("allPoints", allPoints);
  v.Visit("BF", BF);
  v.Visit("FF", FF);
  v.Visit("isBF", isBF);
  v.Visit("isFF", isFF);
  v.Visit("isStarted", isStarted);
  v.Visit("gc", gc, engine::Required);
}

void StuntManager::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("InitializeBackFlip", this, &StuntManager::InitializeBackFlip);
  ops.Add("InitializeFrontFlip", this, &StuntManager::InitializeFrontFlip);
}

void StuntManager::Initialize(std::vector<engine::GameObject*>& pending, const int (&order)[4]) {
  isStarted = true;
  // A detector with fewer than four boxes cannot form a stunt; take what exists.
  for (int index : order) {
    if (static_cast<std::size_t>(index) < allPoints.size()) pending.push_back(allPoints[index]);
  }
  // Boxes ignore entries while marked as taken, so flags left from an earlier stunt must go before
  // this one can count them.
  ClearTakenFlags();
}

void StuntManager::InitializeBackFlip() {
  static constexpr int kOrder[4] = {0, 1, 2, 3};
  isBF = true;
  Initialize(BF, kOrder);
}

void StuntManager::InitializeFrontFlip() {
  static constexpr int kOrder[4] = {2, 1, 0, 3};
  isFF = true;
  Initialize(FF, kOrder);
}

void StuntManager::ClearTakenFlags() {
  for (engine::GameObject* point : allPoints) {
    if (auto* box = point->GetComponent<StuntBox>()) box->isTaken = false;
  }
}

void StuntManager::StuntBoxTaken(engine::GameObject* go) {
  std::vector<engine::GameObject*>* pending = isFF ? &FF : (isBF ? &BF : nullptr);
  if (pending == nullptr) return;
  // The box may stand anywhere in the list, so boxes count in whatever order they are passed: 2,
  // 0, 3, 1 completes a stunt as well as 0, 1, 2, 3.
  auto it = std::find(pending->begin(), pending->end(), go);
  if (it != pending->end()) pending->erase(it);
  if (pending->empty()) StuntComplete();
}

void StuntManager::StuntComplete() {
  isStarted = false;
  isBF = false;
  isFF = false;
  ClearTakenFlags();
  gc->CurrentJetSki()->StuntSuccessful();
}

}  // namespace game
