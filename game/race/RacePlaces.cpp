/*
 * Ranks the racers each frame for the HUD and writes the finishing order once after a win.
 * LateUpdate first adds newly finished racers to finished_, and both the player's place and the
 * final order count that list ahead of everyone else. Those still racing are compared by their
 * current progress. With fewer than two racers, which includes the time before the race starts,
 * the label is hidden and nothing is ranked.
 */
#include "game/race/RacePlaces.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {

void RacePlaces::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("position", position, engine::Required);
  v.Visit("finishOrder", finishOrder);
  v.Visit("finishCard", finishCard);
}

bool RacePlaces::Ahead(const Progress& a, const Progress& b) {
  // The distance counts only between equals: 3 checkpoints and 90 m to go is ahead of 2
  // checkpoints and 5 m.
  if (a.checkpoints != b.checkpoints) return a.checkpoints > b.checkpoints;
  return a.distanceToNext < b.distanceToNext;
}

std::string RacePlaces::PositionText(int place, int field) {
  return "POS " + std::to_string(place) + "/" + std::to_string(field);
}

std::string RacePlaces::RacerName(const JetSkiController& racer) {
  if (!racer.isAI) return "YOU";
  std::string name;
  for (const char c : racer.gameObject().name()) {
    // A space goes in only where a digit follows a non-digit, so "Rival12" becomes "RIVAL 12". The
    // casts matter because the character functions are undefined for negative values.
    if (std::isdigit(static_cast<unsigned char>(c)) && !name.empty() &&
        !std::isdigit(static_cast<unsigned char>(name.back()))) {
      name += ' ';
    }
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

void RacePlaces::LateUpdate() {
  const LevelManager& level = *gc->CurrentLevel();
  const auto racers = level.Racers();
  const int field = static_cast<int>(racers.size());
  position->gameObject().SetActive(field >= 2);
  if (field < 2) return;
  NoteFinishers(level.TotalCheckPoint);
  const int place = PlayerPlace();
  // The text is rebuilt only on a change; the initial zeros match no real place, so the first
  // ranking is written.
  if (place != shownPlace_ || field != shownField_) {
    position->text = PositionText(place, field);
    shownPlace_ = place;
    shownField_ = field;
  }
  if (gc->isCompleted() && !orderWritten_) WriteFinishOrder();
}

// The list only grows, so a finisher keeps its place. Racers first seen finished in the same frame
// enter in Racers order, the player first.
void RacePlaces::NoteFinishers(int checkpointTotal) {
  for (const JetSkiController* racer : gc->CurrentLevel()->Racers()) {
    if (racer->Progress().checkpoints < checkpointTotal) continue;
    if (std::find(finished_.begin(), finished_.end(), racer) == finished_.end()) {
      finished_.push_back(racer);
    }
  }
}

int RacePlaces::PlayerPlace() const {
  const JetSkiController* player = gc->CurrentJetSki();
  const auto done = std::find(finished_.begin(), finished_.end(), player);
  if (done != finished_.end()) return static_cast<int>(done - finished_.begin()) + 1;
  const Progress mine = player->Progress();
  // With two racers finished and one unfinished rival ahead, the player is 2 + 1 + 1 = 4th.
  int place = static_cast<int>(finished_.size()) + 1;
  for (const JetSkiController* racer : gc->CurrentLevel()->Racers()) {
    if (racer == player) continue;
    // Finished racers are already in the starting number and must not count twice.
    const bool finished = std::find(finished_.begin(), finished_.end(), racer) != finished_.end();
    if (!finished && Ahead(racer->Progress(), mine)) ++place;
  }
  return place;
}

void RacePlaces::WriteFinishOrder() {
  // Set before the null check, so a scene without the text does not come back here each frame.
  orderWritten_ = true;
  if (finishOrder == nullptr) return;
  std::vector<const JetSkiController*> order = finished_;
  std::vector<const JetSkiController*> rest;
  for (const JetSkiController* racer : gc->CurrentLevel()->Racers()) {
    if (std::find(order.begin(), order.end(), racer) == order.end()) rest.push_back(racer);
  }
  // Equal progress leaves the racers in their Racers order.
  std::stable_sort(rest.begin(), rest.end(), [](const auto* a, const auto* b) {
    return Ahead(a->Progress(), b->Progress());
  });
  order.insert(order.end(), rest.begin(), rest.end());
  std::string lines;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) lines += '\n';
    lines += std::to_string(i + 1) + ". " + RacerName(*order[i]);
  }
  finishOrder->text = lines;
  if (finishCard != nullptr) finishCard->SetActive(true);
}

}  // namespace game
