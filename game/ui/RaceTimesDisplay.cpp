/*
 * Compares the running race clock with stored times and writes the results into text fields. Start
 * reads the stored best once, and that copy serves both the brief and the completion line. Update
 * then polls the clock and the controller every frame, and the counters it keeps make each result
 * appear once.
 */
#include "game/ui/RaceTimesDisplay.h"

#include "engine/core/GameObject.h"
#include "game/race/BestRun.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceTimes.h"
#include "game/services/Services.h"

namespace game {
namespace {

const engine::Color kAhead{0.3F, 1.0F, 0.4F, 1.0F};
const engine::Color kBehind{1.0F, 0.35F, 0.3F, 1.0F};
const engine::Color kLevel{1.0F, 1.0F, 1.0F, 1.0F};

}  // namespace

void RaceTimesDisplay::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("gc", gc, engine::Required);
  v.Visit("bestRun", bestRun, engine::Required);
  v.Visit("briefBest", briefBest, engine::Required);
  v.Visit("completeTime", completeTime, engine::Required);
  v.Visit("completeMedal", completeMedal, engine::Required);
  v.Visit("split", split, engine::Required);
}

void RaceTimesDisplay::Start() {
  bestAtStart_ = Progress(*this).BestTime(gc->LevelNo);
  briefBest->text = BriefLine(bestAtStart_, gc->CurrentLevel()->medalTimes());
}

void RaceTimesDisplay::Update() {
  const std::size_t laps = gc->CurrentLevel()->raceClock().laps().size();
  // When two laps are added between frames only the newer is shown: going from 1 to 3 passes index
  // 2.
  if (laps > lapsShown_) {
    lapsShown_ = laps;
    ShowSplit(laps - 1);
  }
  if (gc->isCompleted() && !completionShown_) {
    completionShown_ = true;
    ShowCompletion();
  }
}

void RaceTimesDisplay::ShowSplit(std::size_t checkpoint) {
  const RaceReplay* run = bestRun->Run();
  // Without a best run, or with one that has fewer checkpoints, the split text stays as it was.
  if (run == nullptr || checkpoint >= run->run.checkpointMs.size()) return;
  const int delta =
      gc->CurrentLevel()->raceClock().laps()[checkpoint] - run->run.checkpointMs[checkpoint];
  split->text = FormatGain(delta);
  const char sign = split->text.front();
  // The colour follows the sign in the text, which must not be empty.
  split->color = sign == '-' ? kAhead : (sign == '+' ? kBehind : kLevel);
  split->gameObject().SetActive(true);
  // A hide still waiting from the previous checkpoint would cut this split short.
  StopRoutine("HideSplit");
  StartRoutine("HideSplit", HideSplit());
}

engine::Routine RaceTimesDisplay::HideSplit() {
  co_await engine::WaitSeconds(kSplitSeconds);
  split->gameObject().SetActive(false);
}

void RaceTimesDisplay::ShowCompletion() {
  const LevelManager& level = *gc->CurrentLevel();
  const int time = level.raceClock().LastLapMs();
  completeTime->text = CompletionLine(time, bestAtStart_);
  completeMedal->text = MedalLine(time, level.medalTimes());
  completeMedal->color = MedalColor(MedalFor(time, level.medalTimes()));
}

}  // namespace game
