#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/FollowCameraRig.h"
#include "game/race/FailureDetail.h"
#include "game/replay/RaceReplay.h"

namespace game {

class JetSkiController;
class LevelManager;
class LookAtTarget;
class RaceRecorder;
class UIController;
struct EndPanelState;

// The hub of the race scene: sets the race up from the saved choice, keeps the ocean and the
// stunt rig under the jet ski, and is the one place where a race ends.
class GameController : public engine::Component {
  ENGINE_COMPONENT(GameController)
 public:
  UIController* uic = nullptr;
  engine::FollowCameraRig* PlayerCamera = nullptr;
  LookAtTarget* SideCam = nullptr;
  engine::Transform* forceDirection = nullptr;
  engine::Transform* stuntParent = nullptr;
  std::vector<engine::GameObject*> PlayerBoats;
  engine::GameObject* currentBoat = nullptr;
  int selectedBoat = 0;
  int LevelNo = 0;
  int EarnedCoins = 0;
  std::vector<LevelManager*> Levels;
  engine::Transform* SpawnPositon = nullptr;
  engine::AudioSource* CheckPointSound = nullptr;
  engine::Transform* waterOcean = nullptr;

  static constexpr int kReplayReward = 250;
  static constexpr int kLastLevel = 15;

  GameController();
  ~GameController() override;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Awake() override;
  void FixedUpdate() override;

  void GameStart();
  void LevelComplete();
  void LevelFailed(const std::string& s);
  void XFlipStunt(int val);
  // The level complete panel's NEXT LEVEL control: stores the next level, keeps the jet ski and
  // loads the race again. Only after a win, and only when that level is open.
  void NextLevel();
  bool NextLevelOpen() const;
  // The end panels' WATCH REPLAY control: opens the replay viewer on the race just ended.
  void WatchReplay();
  // Back from the viewer on the scene that replayed the race to its end: shows the end panel
  // the player left, and WATCH REPLAY shows the same race again. Nothing is paid: the replayed
  // race paid nothing and this changes no result.
  void ReturnFromReplay(RaceReplay race, const EndPanelState& panel);

  LevelManager* CurrentLevel() const;
  // The controller of currentBoat, found once at set-up.
  JetSkiController* CurrentJetSki() const { return currentJetSki_; }
  bool isCompleted() const { return isCompleted_; }
  bool isFailed() const { return isFailed_; }
  // Records this race; nullptr while a replay plays it.
  RaceRecorder* recorder() const { return recorder_.get(); }
  // The current level's data as the scene was built (see LevelDataHash).
  std::uint64_t levelHash() const { return levelHash_; }

 private:
  void ReadSavedChoice();
  void PlaceJetSki();
  void PayReward();
  void KeepBestRun(bool newBest);
  RaceStanding Standing() const;
  // Logs the race state hash and ends the recording.
  void EndRace(bool won);
  void Report(const std::string& event);
  // The race the end panel offers to watch: the one recorded here, or the one handed back.
  const RaceReplay* FinishedRace() const;

  JetSkiController* currentJetSki_ = nullptr;
  bool isFailed_ = false;
  bool isCompleted_ = false;
  std::uint64_t levelHash_ = 0;
  std::unique_ptr<RaceRecorder> recorder_;
  std::optional<RaceReplay> watched_;
};

}  // namespace game
