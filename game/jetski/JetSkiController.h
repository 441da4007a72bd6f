#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/jetski/RivalConduct.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameController;
class LookAtTarget;

// The vehicle of the player and of the AI rivals: drive, steering, attitude, contacts, damage,
// the engine stop and the scripted flips.
class JetSkiController : public engine::Component {
  ENGINE_COMPONENT(JetSkiController)
 public:
  engine::Rigidbody* rb = nullptr;
  engine::GameObject* MeshBody = nullptr;
  engine::Transform* _cacheTransform = nullptr;
  LookAtTarget* camWork = nullptr;
  bool isRealistic = false;
  float MaxHealth = 0.0F;
  float currentHealth = 0.0F;
  float thrust = 0.0F;
  float topSpeed = 0.0F;
  bool inAir = false;
  bool hasStuntFeature = false;
  engine::AudioSource* engineSound = nullptr;
  engine::AudioSource* waterSplash = nullptr;
  engine::ParticleEmitter* waterHitSplash = nullptr;
  engine::ParticleEmitter* particleEngine = nullptr;
  engine::Image* waterDrops = nullptr;
  engine::ParticleEmitter* collisionSparkle = nullptr;
  engine::ParticleEmitter* smokeParticle = nullptr;
  engine::GameObject* Explosion = nullptr;
  engine::Quat targetAngle{1.0F, 0.0F, 0.0F, 0.0F};
  bool isRamp = false;
  GameController* gc = nullptr;
  bool isAI = false;
  float AI_Steer = 0.0F;
  engine::Transform* Waypoint = nullptr;
  engine::Vec3 waypointOffset{0.0F};

  // Turning on the water: yaw rate (radians per second) at full steering once the jet ski is
  // fast enough, how fast the yaw rate follows the steering, and how much of the sideways
  // slide the hull bites away each second.
  float turnRate = 2.2F;
  float turnSpeedForFullRate = 8.0F;
  float turnResponse = 6.0F;
  float sideGrip = 3.0F;

  static constexpr float kAirHeight = 0.5F;
  static constexpr float kAIThrottle = 0.8F;
  static constexpr float kSplashSpeed = 2.0F;
  static constexpr float kCrashTilt = 55.0F;
  static constexpr float kTiltTolerance = 1e-3F;
  static constexpr float kSmokeBelowHealth = 50.0F;
  static constexpr double kFlipSeconds = 1.25;
  static constexpr double kLeaveRampDelay = 0.2;
  // On the water a hull that is off its rest pose (a flip that ended crooked, a knock) rolls
  // back at this rate: quick, but slow enough to be seen.
  static constexpr float kRightingDegreesPerSecond = 150.0F;
  // How far along the course a jet ski is: checkpoints passed, and the flat distance to the
  // next one (0 once all are passed). A rival counts the checkpoints it steered through.
  struct CourseProgress {
    int checkpoints = 0;
    float distanceToNext = 0.0F;
  };

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const engine::TriggerReport& report) override;
  void OnCollisionEnter(const engine::ContactReport& report) override;
  void OnCollisionExit(const engine::ContactReport& report) override;

  void ApplySteer();
  // The AI's steering law: three times the sideways share of the direction to a point given in
  // the jet ski's own frame; 0 when the point is on the jet ski.
  static float SteerForBearing(engine::Vec3 relative);
  void SelectWaypointOffset();
  void JetSkiStopEngine();
  void XFlipStunt(int val);
  void YFlipStunt(int val);
  void ZFlipStunt(int val);
  // Counts one stunt for the level, at most one per jump: a scripted flip and a stunt-zone flip
  // flown in the same jump are one stunt.
  void StuntSuccessful();
  void LeaveRamp();
  // One scripted flip per jump: a press while a flip runs, or after this jump's flip, is ignored.
  bool CanStartFlip() const;
  CourseProgress Progress() const;
  // A checkpoint's trigger met this rival; it counts when it is the one the rival steered for.
  void ReachedCheckpoint(const engine::Transform& checkpoint);

  float moveVertical() const { return moveVertical_; }
  float moveHorizontal() const { return moveHorizontal_; }
  engine::Vec3 relativeVector() const { return relativeVector_; }
  // Degrees off level at the last landing test.
  float landingTilt() const { return landingTilt_; }
  // The direction the thrust pushes along: the race's heading node for the player, the jet
  // ski's own kept heading for an AI.
  engine::Vec3 ThrustDirection() const;

 private:
  bool RaceStarted() const;
  void HeightTest();
  void ReadControls(float speed);
  void ApplyThrust(float dt);
  void ApplyAttitude(float dt);
  void SteerOnWater(float dt);
  bool Flipping() const;
  void RightTheHull(float dt);
  friend class RivalConduct;
  // A rival back in the race: placed, still, upright, at full health, the wreck cleared.
  void StartAgainAt(engine::Vec3 position, engine::Quat facing);
  void Splash();
  void LandingTest();
  void TakeHit(const engine::ContactReport& report);
  void BlowUp(std::string_view reason);
  void ShowHealth();
  void StartFlip(const char* name, engine::Vec3 axis, int val);
  engine::Routine Flip(engine::Vec3 axis, int val, int jump);
  void CountStunt(int jump);
  engine::Routine BackToDefaultCamera();

  float moveVertical_ = 0.0F;
  float moveHorizontal_ = 0.0F;
  engine::Vec3 relativeVector_{0.0F};
  engine::Quat ownHeading_{1.0F, 0.0F, 0.0F, 0.0F};
  engine::Quat meshRest_{1.0F, 0.0F, 0.0F, 0.0F};  // the mesh's local rotation as built
  bool waterLockPending_ = false;
  float landingTilt_ = 0.0F;
  int jumps_ = 0;           // take-offs so far
  int flipJump_ = -1;       // the jump of the last scripted flip
  int lastStuntJump_ = -1;  // the jump of the last stunt counted
  RivalConduct rival_{*this};
};

}  // namespace game
