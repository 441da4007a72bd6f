#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/jetski/RaceLine.h"
#include "game/race/RaceClock.h"
#include "game/race/RaceTimes.h"

namespace game {

class Checkpoint;
class JetSkiController;
class GameController;
class UIController;

// One level's course: fills the HUD, runs the passenger timer, counts checkpoints and stunts.
class LevelManager : public engine::Component {
  ENGINE_COMPONENT(LevelManager)
 public:
  engine::Transform* SpawnPosition = nullptr;
  int TotalCheckPoint = 0;
  int currentCheckPoint = 0;
  int stuntTotal = 0;
  int stuntCurrent = 0;
  int RecommendedJetSki = 0;
  engine::GameObject* RecommendedPanel = nullptr;
  engine::Image* RecommendedImage = nullptr;
  std::string recommendedSprite;
  std::vector<std::string> checkPointTask;
  std::string levelBrief;
  int LevelRewardCoins = 0;
  UIController* uic = nullptr;
  GameController* gc = nullptr;
  int TimeToDrop = 0;
  engine::ActionList GameStartEvents;
  bool isStarted = false;
  // Medal times in milliseconds; 0 for a course without medals.
  int GoldTimeMs = 0;
  int SilverTimeMs = 0;
  int BronzeTimeMs = 0;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Start() override;

  void StartRace();
  void StartPasengerTimer();
  void CheckPointTaken();
  void UpdateCheckPointText();
  void StuntDone();

  // Time left as shown on the HUD: "{0:D2}:{1:D2}:{2:D2}" of hours, minutes and seconds, each
  // carrying the sign of the remaining whole seconds.
  static std::string FormatTimeLeft(int seconds);
  // "a / b".
  static std::string CounterText(int done, int total);

  int elapsedSeconds() const { return _f_timerofpassenger; }
  // The race time from START, with the time of every checkpoint taken.
  const RaceClock& raceClock() const { return raceClock_; }
  int RaceTimeMs() const;
  MedalTimes medalTimes() const { return {GoldTimeMs, SilverTimeMs, BronzeTimeMs}; }
  // The checkpoints CheckPoint_1 .. CheckPoint_n among the course's children, in order.
  std::vector<Checkpoint*> Chain() const;
  // How much longer than the time limit the rest of the course takes from this point at the
  // pace the player kept so far along the chain; below 0 when there is no pace to go by.
  float SecondsShort(engine::Vec3 position) const;
  // The jet skis in this race, the player's first, and what they steer round: the course's
  // barrels, rocks and buoys and the jet skis themselves. Both are filled when the race starts.
  std::span<JetSkiController* const> Racers() const { return racers_; }
  std::span<const Obstacle> Obstacles() const { return obstacles_; }
  // Only the course's own: barrels, rocks and buoys.
  std::span<const Obstacle> CourseObstacles() const {
    return std::span(obstacles_).first(courseObstacles_);
  }
  // The player's next checkpoint not taken yet; nullptr once all are taken.
  const Checkpoint* NextForPlayer() const;
  // The course still ahead from this point: to the next gate, then gate to gate.
  float MetresLeft(engine::Vec3 position) const;

 private:
  struct CourseSplit {
    float covered = 0.0F;    // along the chain from the spawn, up to the point's nearest reach
    float remaining = 0.0F;  // from the point to the last gate
  };
  CourseSplit Split(engine::Vec3 position) const;
  engine::Routine PasengerTimeCo();
  engine::Routine ShowRecommendation();
  const std::string& TaskHint() const;
  void ToggleRecommendation();
  void StopJetSkiEngine();

  void GatherRacers();

  int _f_timerofpassenger = 0;
  std::vector<Checkpoint*> chain_;
  std::vector<JetSkiController*> racers_;
  std::vector<Obstacle> obstacles_;
  std::size_t courseObstacles_ = 0;
  RaceClock raceClock_;
};

}  // namespace game
