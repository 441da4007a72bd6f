/*
 * Runs one race, from choosing level and jet ski in Awake to paying and reporting the result.
 * LevelComplete and LevelFailed compete to end it: the first sets its flag, and the flags turn
 * away later calls. Both pass through EndRace, which closes the recording before anything may keep
 * it. The same code also plays replays; then there is no recorder, and rewards and analytics are
 * skipped. LevelNo and selectedBoat count from 1, so each list access subtracts one.
 */
#include "game/race/GameController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/LookAtTarget.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/BestRun.h"
#include "game/race/FailureDetail.h"
#include "game/race/LevelManager.h"
#include "game/race/RaceTimes.h"
#include "game/replay/RacePlayer.h"
#include "game/replay/RaceRecorder.h"
#include "game/replay/RaceStateHash.h"
#include "game/replay/ReplayViewer.h"
#include "game/services/Services.h"
#include "game/ui/EndPanelState.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// A stored choice outside the scene's range must not index past it.
int ClampChoice(int value, std::size_t count, const char* key) {
  const int last = static_cast<int>(count);
  // std::clamp needs its lower bound not to exceed the upper, which 1 and 0 would break for an
  // empty list. Otherwise, with 3 entries, a stored 7 becomes 3 and a stored 0 becomes 1.
  if (last == 0) return value;
  const int clamped = std::clamp(value, 1, last);
  if (clamped != value) {
    engine::Log::Warning(std::string("Stored ") + key + " " + std::to_string(value) +
                         " is out of range; using " + std::to_string(clamped));
  }
  return clamped;
}

}  // namespace

GameController::GameController() = default;
// Defined here, where RaceRecorder is a complete type, as deleting the recorder requires.
GameController::~GameController() = default;

// The Required links are used below without null tests. currentBoat and SpawnPositon are not
// required because Awake assigns both.
void GameController::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("uic", uic, engine::Required);
  v.Visit("PlayerCamera", PlayerCamera, engine::Required);
  v.Visit("SideCam", SideCam, engine::Required);
  v.Visit("forceDirection", forceDirection, engine::Required);
  v.Visit("stuntParent", stuntParent, engine::Required);
  v.Visit("PlayerBoats", PlayerBoats, engine::Required);
  v.Visit("currentBoat", currentBoat);
  v.Visit("selectedBoat", selectedBoat);
  v.Visit("LevelNo", LevelNo);
  v.Visit("EarnedCoins", EarnedCoins);
  v.Visit("Levels", Levels, engine::Required);
  v.Visit("SpawnPositon", SpawnPositon);
  v.Visit("CheckPointSound", CheckPointSound, engine::Required);
  v.Visit("waterOcean", waterOcean, engine::Required);
}

void GameController::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("GameStart", this, &GameController::GameStart);
  ops.Add("LevelComplete", this, &GameController::LevelComplete);
  ops.Add("LevelFailed", this, &GameController::LevelFailed);
  ops.Add("XFlipStunt", this, &GameController::XFlipStunt);
  ops.Add("NextLevel", this, &GameController::NextLevel);
  ops.Add("WatchReplay", this, &GameController::WatchReplay);
}

void GameController::Awake() {
  engine().SetTimeScale(1.0);
  // Comes first: the jet ski and level lookups below index with the numbers it clamps.
  ReadSavedChoice();
  currentBoat = PlayerBoats[static_cast<std::size_t>(selectedBoat - 1)];
  currentJetSki_ = currentBoat->GetComponent<JetSkiController>();
  SpawnPositon = CurrentLevel()->SpawnPosition;
  // The jet ski is moved before it is switched on, so it becomes active at the spawn point.
  PlaceJetSki();
  currentBoat->SetActive(true);
  PlayerCamera->SetTarget(&currentBoat->transform());
  SideCam->target = &currentBoat->transform();
  // Stored in the header of the recording, and passed by BestRun when it loads the saved run, so a
  // run can be matched to this level's data.
  levelHash_ = LevelDataHash(*CurrentLevel());
  CurrentLevel()->gameObject().SetActive(true);
  // From here on recorder_ stays null in a replay, which is why its later uses test it first.
  if (engine().replaying()) return;
  RaceReplay header;
  header.level = LevelNo;
  header.jetSki = selectedBoat;
  header.levelHash = levelHash_;
  recorder_ = std::make_unique<RaceRecorder>(engine(), *CurrentLevel(), currentBoat->transform(),
                                             std::move(header));
  Analytics(*this).ReportEvent("Level Started : " + std::to_string(LevelNo));
}

void GameController::ReadSavedChoice() {
  const SavedProgress progress = Progress(*this);
  // A replay must race the level and jet ski it was recorded with, whatever the player has
  // selected since. Both are still clamped to this scene's lists; the coins come from the player's
  // progress either way.
  if (const RacePlayer* player = CurrentRacePlayer(engine())) {
    selectedBoat = ClampChoice(player->replay().jetSki, PlayerBoats.size(), "SelectedBoat");
    LevelNo = ClampChoice(player->replay().level, Levels.size(), "LevelNo");
    EarnedCoins = progress.EarnedCoins();
    return;
  }
  selectedBoat = ClampChoice(progress.SelectedBoat(), PlayerBoats.size(), "SelectedBoat");
  LevelNo = ClampChoice(progress.LevelNo(), Levels.size(), "LevelNo");
  EarnedCoins = progress.EarnedCoins();
}

void GameController::PlaceJetSki() {
  engine::Transform& boat = currentBoat->transform();
  boat.SetPosition(SpawnPositon->position());
  boat.SetRotation(SpawnPositon->rotation());
}

LevelManager* GameController::CurrentLevel() const {
  return Levels[static_cast<std::size_t>(LevelNo - 1)];
}

void GameController::FixedUpdate() {
  if (currentBoat == nullptr) return;
  const engine::Vec3 boatPosition = currentBoat->transform().position();
  const engine::Vec3 ocean = waterOcean->position();
  // The water follows the jet ski sideways but keeps its own height, so the course cannot outrun
  // it.
  waterOcean->SetPosition({boatPosition.x, ocean.y, boatPosition.z});
  stuntParent->SetPosition(boatPosition);
  // In the air both direction helpers keep the heading from before take-off, so a spinning jet ski
  // does not turn them.
  if (currentJetSki_ != nullptr && currentJetSki_->inAir) return;
  // Pitch and roll are dropped: angles of (20, 90, 10) give (0, 90, 0), so the helpers stay level
  // on waves.
  const float heading = currentBoat->transform().eulerAngles().y;
  const engine::Quat level = engine::EulerToQuat({0.0F, heading, 0.0F});
  forceDirection->SetRotation(level);
  stuntParent->SetRotation(level);
}

void GameController::GameStart() { CurrentLevel()->StartRace(); }

void GameController::LevelComplete() {
  if (isCompleted_) return;
  if (isFailed_) {
    engine::Log::Info("LevelComplete ignored: the race has already failed");
    return;
  }
  isCompleted_ = true;
  // Finishes the recording before PayReward, which may keep it as the best run.
  EndRace(true);
  uic->StartRoutine("LevelCompletePanel", uic->LevelCompletePanel());
  CurrentLevel()->StopRoutine("PasengerTimeCo");
  PayReward();
  // Asked after PayReward, because a first win opens the next level there. With level 3 just won
  // and 3 levels unlocked, 4 <= 3 fails before the payment and 4 <= 4 holds after it.
  if (uic->NextLevelButton != nullptr) uic->NextLevelButton->SetActive(NextLevelOpen());
  Report("Level Completed : " + std::to_string(LevelNo));
}

// The next level must both exist in this scene and be unlocked in the saved progress.
bool GameController::NextLevelOpen() const {
  const int next = LevelNo + 1;
  return next <= static_cast<int>(Levels.size()) && next <= Progress(*this).LevelsUnlocked();
}

void GameController::NextLevel() {
  if (uic->leaving()) return;  // a restart or the menu was chosen first
  if (!isCompleted_ || !NextLevelOpen()) {
    engine::Log::Warning("NextLevel ignored: level " + std::to_string(LevelNo + 1) +
                         " is not open after this race");
    return;
  }
  // Stored before the restart, because ReadSavedChoice takes the level from the saved progress.
  Progress(*this).SetLevelNo(LevelNo + 1);
  uic->RestartLevel();
}

void GameController::PayReward() {
  // A replayed win was paid when it was raced.
  if (engine().replaying()) return;
  SavedProgress progress = Progress(*this);
  // Here replay means a level won before, not a recording being played. With 5 levels unlocked,
  // level 2 pays kReplayReward and opens nothing. The last level pays that amount on a first win
  // too, as there is no level after it to open.
  const bool replay = LevelNo < progress.LevelsUnlocked() || LevelNo >= kLastLevel;
  const int reward = replay ? kReplayReward : CurrentLevel()->LevelRewardCoins;
  const int raceMs = CurrentLevel()->raceClock().LastLapMs();
  // The level, its coins and the best time are one write: a crash keeps all of the win or none.
  ProgressUpdate win;
  if (!replay) win.OpenNextLevel();
  win.AddCoins(reward);
  // Compared before Save, which may overwrite the old best time.
  const bool newBest = IsNewBest(raceMs, progress.BestTime(LevelNo));
  if (newBest) win.SetBestTime(LevelNo, raceMs);
  progress.Save(win);
  uic->levelRewardText->text = std::to_string(reward) + " COINS";
  KeepBestRun(newBest);
}

void GameController::KeepBestRun(bool newBest) {
  // A level whose best run is gone or was refused (another game version, other level data)
  // races against the next win rather than against nothing.
  auto* best = gameObject().GetComponent<BestRun>();
  // Without a BestRun component this stays false, and just a new best time keeps the recording.
  // Run reads the file at most once, so asking here costs nothing if the race already used it.
  const bool noBestRun = best != nullptr && best->Run() == nullptr;
  if (recorder_ && (newBest || noBestRun)) recorder_->KeepAsBest();
}

// The reason is both shown to the player and compared with the texts in reasons, so a wording that
// differs from them leaves the detail line empty.
void GameController::LevelFailed(const std::string& s) {
  if (isFailed_) return;
  if (isCompleted_) {
    engine::Log::Info("LevelFailed ignored: the race is already complete (" + s + ")");
    return;
  }
  isFailed_ = true;
  EndRace(false);
  if (uic->levelFailedDetailText != nullptr) {
    uic->levelFailedDetailText->text = FailureDetail::Describe(s, Standing());
  }
  uic->StartRoutine("LevelFailedPanel", uic->LevelFailedPanel(s));
  CurrentLevel()->StopRoutine("PasengerTimeCo");
  Report("Level Failed : " + std::to_string(LevelNo) + " => Reason : " + s);
}

// Gathers the figures for FailureDetail from the level and the jet ski as they are at the moment
// of losing. A negative secondsShort means the pace is unknown, and an out-of-time loss then tells
// what is left of the course instead.
RaceStanding GameController::Standing() const {
  const LevelManager& level = *CurrentLevel();
  RaceStanding standing;
  standing.checkpointsTaken = level.currentCheckPoint;
  standing.checkpointTotal = level.TotalCheckPoint;
  standing.stuntsDone = level.stuntCurrent;
  standing.stuntTotal = level.stuntTotal;
  const engine::Vec3 at = currentBoat->transform().position();
  standing.secondsShort = level.SecondsShort(at);
  standing.timeLimit = static_cast<float>(level.TimeToDrop);
  standing.metresLeft = level.MetresLeft(at);
  standing.landingTilt = currentJetSki_->landingTilt();
  standing.crashTiltLimit = JetSkiController::kCrashTilt;
  standing.maxHealth = currentJetSki_->MaxHealth;
  return standing;
}

void GameController::Report(const std::string& event) {
  // A replay shows a race that was counted when it was raced.
  if (!engine().replaying()) Analytics(*this).ReportEvent(event);
}

// Prefers the race just recorded, then the one handed over by ReturnFromReplay, and gives null if
// there is neither. The result points into this object's own data, so it must not outlive the
// controller.
const RaceReplay* GameController::FinishedRace() const {
  if (recorder_ != nullptr && recorder_->finished()) return &*recorder_->finished();
  return watched_ ? &*watched_ : nullptr;
}

void GameController::WatchReplay() {
  const RaceReplay* race = FinishedRace();
  if (race == nullptr || uic->leaving()) {
    engine::Log::Warning("WatchReplay ignored: no finished race to show");
    return;
  }
  // Takes the end panel's state along, so that ReturnFromReplay can show the same panel
  // afterwards.
  RequestReplayViewer(*race, EndPanelState::Of(*uic, isCompleted_));
}

void GameController::ReturnFromReplay(RaceReplay race, const EndPanelState& panel) {
  // A replayed scene has no recorder, so the race is kept here for WatchReplay to show it again.
  watched_ = std::move(race);
  // The panel the replayed race is about to open, and its advert, were seen already; the
  // banner the replayed scene put up at its start goes, as the end panel had it.
  uic->StopRoutine("LevelCompletePanel");
  uic->StopRoutine("LevelFailedPanel");
  CurrentLevel()->StopRoutine("ShowRecommendation");
  Ads(*this).BannerHide();
  panel.ShowOn(*uic);
}

void GameController::EndRace(bool won) {
  // Logged for races and replays alike, so the two hashes can be compared to see whether a replay
  // ended in the same state.
  engine::Log::Info("Race state hash: " + RaceStateHash(*engine().scene(), *this));
  if (recorder_) recorder_->Finish(won);
}

void GameController::XFlipStunt(int val) {
  currentJetSki_->XFlipStunt(val);
  Report("Stunt Attempt Level No: " + std::to_string(LevelNo));
}

}  // namespace game
