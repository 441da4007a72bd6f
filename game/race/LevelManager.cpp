/*
 * Runs one course from its start to the call that ends the race. StartRace fires the start events,
 * gathers racers and obstacles, then starts the race clock and the passenger timer; after that
 * CheckPointTaken and the timer can each report a result to the GameController. The race clock
 * gives milliseconds for laps and race time, while the timer counts whole seconds for the limit
 * and the player's pace. Progress is the number currentCheckPoint, and the same number picks the
 * hint and splits the course into covered and remaining metres.
 */
#include "game/race/LevelManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/Checkpoint.h"
#include "game/race/FailureDetail.h"
#include "game/race/GameController.h"
#include "game/ui/UIController.h"

namespace game {

void LevelManager::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("SpawnPosition", SpawnPosition, engine::Required);
  v.Visit("TotalCheckPoint", TotalCheckPoint);
  v.Visit("currentCheckPoint", currentCheckPoint);
  v.Visit("stuntTotal", stuntTotal);
  v.Visit("stuntCurrent", stuntCurrent);
  v.Visit("RecommendedJetSki", RecommendedJetSki);
  v.Visit("RecommendedPanel", RecommendedPanel, engine::Required);
  v.Visit("RecommendedImage", RecommendedImage, engine::Required);
  v.Visit("recommendedSprite", recommendedSprite);
  v.Visit("checkPointTask", checkPointTask);
  v.Visit("levelBrief", levelBrief);
  v.Visit("LevelRewardCoins", LevelRewardCoins);
  v.Visit("uic", uic, engine::Required);
  v.Visit("gc", gc, engine::Required);
  v.Visit("_f_timerofpassenger", _f_timerofpassenger);
  v.Visit("TimeToDrop", TimeToDrop);
  v.Visit("GameStartEvents", GameStartEvents);
  v.Visit("isStarted", isStarted);
  v.Visit("GoldTimeMs", GoldTimeMs);
  v.Visit("SilverTimeMs", SilverTimeMs);
  v.Visit("BronzeTimeMs", BronzeTimeMs);
}

void LevelManager::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("StartRace", this, &LevelManager::StartRace);
  ops.Add("StuntDone", this, &LevelManager::StuntDone);
}

std::string LevelManager::CounterText(int done, int total) {
  return std::to_string(done) + " / " + std::to_string(total);
}

std::string LevelManager::FormatTimeLeft(int seconds) {
  // Integer division truncates toward zero, so every part keeps the sign of the whole.
  const int hours = (seconds / 3600) % 24;
  // For example, -75 seconds gives minutes -1 and seconds -15, shown as "00:-01:-15".
  const int minutes = (seconds / 60) % 60;
  const int secs = seconds % 60;
  auto part = [](int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return std::string(buffer);
  };
  return part(hours) + ":" + part(minutes) + ":" + part(secs);
}

const std::string& LevelManager::TaskHint() const {
  // A short hint list shows nothing rather than reading past its end.
  static const std::string kNoHint;
  // The index is the number of checkpoints taken, so hint 0 shows before the first gate. With one
  // hint per gate, taking the last gate steps past the list and clears the text.
  if (currentCheckPoint < 0 ||
      static_cast<std::size_t>(currentCheckPoint) >= checkPointTask.size()) {
    return kNoHint;
  }
  return checkPointTask[static_cast<std::size_t>(currentCheckPoint)];
}

void LevelManager::Start() {
  uic->CheckPoints->text = CounterText(currentCheckPoint, TotalCheckPoint);
  uic->stuntCountText->text = CounterText(stuntCurrent, stuntTotal);
  uic->hintText->text = TaskHint();
  uic->levelBriefText->text = levelBrief;
  if (stuntTotal >= 1) uic->stuntCountText->gameObject().SetActive(true);
  if (gc->selectedBoat < RecommendedJetSki) {
    ToggleRecommendation();
    RecommendedImage->sprite = recommendedSprite;
  }
}

void LevelManager::ToggleRecommendation() { engine::TogglePanelOf(RecommendedPanel); }

void LevelManager::StartRace() {
  // One clock per race, however often the start control fires.
  if (isStarted) {
    engine::Log::Warning("StartRace ignored: the race has already started");
    return;
  }
  GameStartEvents.Invoke();
  isStarted = true;
  GatherRacers();
  raceClock_.Start(RaceClock::PhysicsNow(time()));
  StartPasengerTimer();
}

void LevelManager::GatherRacers() {
  // Half a hull's length: what a jet ski keeps clear of another.
  constexpr float kJetSkiReach = 1.7F;
  // Kept so that NextForPlayer need not search the children by name on each call.
  chain_ = Chain();
  racers_ = scene().FindObjectsOfType<JetSkiController>();
  // Racers promises the player first; the stable partition also keeps the rivals in the order they
  // were found.
  std::stable_partition(racers_.begin(), racers_.end(),
                        [](const JetSkiController* racer) { return !racer->isAI; });
  obstacles_ = RaceLine::ObstaclesOf(gameObject());
  // Counted before the jet skis are appended, because CourseObstacles returns just this many from
  // the front.
  courseObstacles_ = obstacles_.size();
  for (const JetSkiController* racer : racers_) {
    obstacles_.push_back({&racer->gameObject(), kJetSkiReach});
  }
}

// Also nullptr before StartRace, since the kept chain is still empty then.
const Checkpoint* LevelManager::NextForPlayer() const {
  for (const Checkpoint* checkpoint : chain_) {
    if (!checkpoint->isTaken) return checkpoint;
  }
  return nullptr;
}

void LevelManager::StartPasengerTimer() {
  uic->timerText->gameObject().SetActive(true);
  StartRoutine("PasengerTimeCo", PasengerTimeCo());
}

engine::Routine LevelManager::PasengerTimeCo() {
  while (true) {
    co_await engine::WaitSeconds(1.0);
    _f_timerofpassenger += 1;
    const int remaining = TimeToDrop - _f_timerofpassenger;
    uic->timerText->text = FormatTimeLeft(remaining);
    // Zero seconds left is still in time: with a limit of 60 the race fails on the 61st tick, when
    // the HUD reads -1 second.
    if (remaining < 0) {
      gc->LevelFailed(std::string(reasons::kOutOfTime));
      StopJetSkiEngine();
      // The panel is offered after a timeout only if a jet ski numbered 2 or higher is recommended
      // and the player chose another.
      if (RecommendedJetSki >= 2 && RecommendedJetSki != gc->selectedBoat) {
        StartRoutine("ShowRecommendation", ShowRecommendation());
      }
    }
  }
}

engine::Routine LevelManager::ShowRecommendation() {
  // A real-time wait still ends while the game is frozen.
  co_await engine::WaitRealSeconds(1.0);
  ToggleRecommendation();
}

int LevelManager::RaceTimeMs() const { return raceClock_.ElapsedMs(RaceClock::PhysicsNow(time())); }

void LevelManager::CheckPointTaken() {
  // Raised first, because the counter, the hint and the finish test below all read the new number.
  currentCheckPoint += 1;
  // Timed before LevelComplete is called, so the last lap already holds the race time when the win
  // is handled.
  raceClock_.Lap(RaceClock::PhysicsNow(time()));
  gc->CheckPointSound->Play();
  UpdateCheckPointText();
  if (currentCheckPoint != TotalCheckPoint) return;
  // The last gate is taken, so the stunts decide: 2 of 2 wins and 1 of 2 fails. A course without
  // stunts compares 0 with 0 and wins.
  if (stuntCurrent == stuntTotal) {
    gc->LevelComplete();
  } else if (stuntCurrent < stuntTotal) {
    gc->LevelFailed(std::string(reasons::kStuntsMissing));
  }
  StopJetSkiEngine();
}

void LevelManager::UpdateCheckPointText() {
  uic->CheckPoints->text = CounterText(currentCheckPoint, TotalCheckPoint);
  uic->hintText->text = TaskHint();
}

void LevelManager::StuntDone() {
  // Extra stunts are not counted, which keeps stuntCurrent from passing stuntTotal and missing the
  // equality test at the last gate.
  if (stuntCurrent >= stuntTotal) return;
  stuntCurrent += 1;
  uic->stuntCountText->text = CounterText(stuntCurrent, stuntTotal);
}

// Looks the gates up by name from 1 and builds a new vector on each call. A number with no such
// child, or a child without a Checkpoint, is skipped, so the chain can be shorter than
// TotalCheckPoint.
std::vector<Checkpoint*> LevelManager::Chain() const {
  std::vector<Checkpoint*> chain;
  for (int n = 1; n <= TotalCheckPoint; ++n) {
    engine::GameObject* object = gameObject().FindChild("CheckPoint_" + std::to_string(n));
    if (auto* checkpoint = object ? object->GetComponent<Checkpoint>() : nullptr) {
      chain.push_back(checkpoint);
    }
  }
  return chain;
}

// Measures on the water plane, ignoring height. With the spawn at 0 m, gates at 100, 250 and 300 m
// in a line, one gate taken and the player at 180 m, covered is 100 + (150 - 70) = 180 and
// remaining is 70 + 50 = 120.
LevelManager::CourseSplit LevelManager::Split(engine::Vec3 position) const {
  auto flat = [](engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec3(a.x - b.x, 0.0F, a.z - b.z));
  };
  const std::vector<Checkpoint*> chain = Chain();
  // Clamped before the cast, since a negative count would turn into a huge index.
  const auto taken = static_cast<std::size_t>(std::max(currentCheckPoint, 0));
  CourseSplit split;
  engine::Vec3 from = SpawnPosition->position();
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const engine::Vec3 to = chain[i]->transform().position();
    const float leg = flat(from, to);
    if (i < taken) {
      split.covered += leg;
    } else if (i == taken) {
      const float left = flat(position, to);
      // A player farther from the gate than the whole leg is long has covered none of it, rather
      // than a negative length.
      split.covered += std::max(0.0F, leg - left);
      split.remaining += left;
    } else {
      split.remaining += leg;
    }
    from = to;
  }
  return split;
}

float LevelManager::MetresLeft(engine::Vec3 position) const { return Split(position).remaining; }

float LevelManager::SecondsShort(engine::Vec3 position) const {
  const auto taken = static_cast<std::size_t>(std::max(currentCheckPoint, 0));
  // With every gate taken there is nothing left to cover, and before the first timer tick the pace
  // would divide by zero.
  if (taken >= Chain().size() || _f_timerofpassenger <= 0) return -1.0F;
  const CourseSplit split = Split(position);
  constexpr float kNoPace = 1.0F;  // metres: the player hardly moved
  if (split.covered < kNoPace) return -1.0F;
  // For example, 200 m in 40 s is a pace of 5 m/s, so 150 m left returns 30. That is the time
  // needed from now on, so it measures the overrun only once the limit is used up.
  const float pace = split.covered / static_cast<float>(_f_timerofpassenger);
  return split.remaining / pace;
}

void LevelManager::StopJetSkiEngine() { gc->CurrentJetSki()->JetSkiStopEngine(); }

}  // namespace game
