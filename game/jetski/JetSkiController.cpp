/*
 * Drives one jet ski, the player's or a rival's; isAI decides where the controls come from and
 * what a wreck leads to. Update tests the height first, then reads the controls, then turns them
 * into thrust, spray and attitude, because the later steps rely on this frame's inAir and control
 * values. FixedUpdate uses the same controls for yaw and side grip on the water. Collisions wear
 * down currentHealth; a wreck fails the level for the player but starts a recovery routine for a
 * rival. jumps_ numbers the flights, which limits each one to a single flip and a single counted
 * stunt.
 */
#include "game/jetski/JetSkiController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Reports.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/RadialBlur.h"
#include "game/camera/LookAtTarget.h"
#include "game/jetski/RaceLine.h"
#include "game/race/Checkpoint.h"
#include "game/race/FailureDetail.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

using engine::ForceMode;
using engine::Vec3;

constexpr float kEmissionBusy = 100.0F;
constexpr float kEmissionIdle = 5.0F;

float HeadingOf(const engine::Transform& t) { return t.eulerAngles().y; }

}  // namespace

void JetSkiController::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("rb", rb, engine::Required);
  v.Visit("MeshBody", MeshBody, engine::Required);
  v.Visit("_cacheTransform", _cacheTransform, engine::Required);
  v.Visit("camWork", camWork);
  v.Visit("isRealistic", isRealistic);
  v.Visit("MaxHealth", MaxHealth);
  v.Visit("currentHealth", currentHealth);
  v.Visit("thrust", thrust);
  v.Visit("topSpeed", topSpeed);
  v.Visit("inAir", inAir);
  v.Visit("hasStuntFeature", hasStuntFeature);
  v.Visit("engineSound", engineSound, engine::Required);
  v.Visit("waterSplash", waterSplash, engine::Required);
  v.Visit("waterHitSplash", waterHitSplash, engine::Required);
  v.Visit("particleEngine", particleEngine, engine::Required);
  v.Visit("waterDrops", waterDrops);
  v.Visit("collisionSparkle", collisionSparkle, engine::Required);
  v.Visit("smokeParticle", smokeParticle, engine::Required);
  v.Visit("Explosion", Explosion, engine::Required);
  v.Visit("isRamp", isRamp);
  v.Visit("gc", gc, engine::Required);
  v.Visit("isAI", isAI);
  v.Visit("AI_Steer", AI_Steer);
  v.Visit("Waypoint", Waypoint);
  v.Visit("waypointOffset", waypointOffset);
  v.Visit("turnRate", turnRate);
  v.Visit("turnSpeedForFullRate", turnSpeedForFullRate);
  v.Visit("turnResponse", turnResponse);
  v.Visit("sideGrip", sideGrip);
}

void JetSkiController::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("XFlipStunt", this, &JetSkiController::XFlipStunt);
  ops.Add("YFlipStunt", this, &JetSkiController::YFlipStunt);
  ops.Add("ZFlipStunt", this, &JetSkiController::ZFlipStunt);
  ops.Add("JetSkiStopEngine", this, &JetSkiController::JetSkiStopEngine);
  ops.Add("SelectWaypointOffset", this, &JetSkiController::SelectWaypointOffset);
  ops.Add("LeaveRamp", this, &JetSkiController::LeaveRamp);
}

void JetSkiController::Start() {
  currentHealth = MaxHealth;
  if (hasStuntFeature && !isAI) gc->uic->BF_button->SetActive(true);
  engine::GameObject* first = scene().FindActiveByName("CheckPoint_1");
  Waypoint = first != nullptr ? &first->transform() : nullptr;
  ownHeading_ = engine::EulerToQuat({0.0F, HeadingOf(transform()), 0.0F});
  // This pose is what RightTheHull and StartAgainAt return the mesh to, so it has to be read
  // before any flip has turned it.
  meshRest_ = MeshBody->transform().localRotation();
  rival_.Begin();
}

// A rival pushes along its level heading, so a pitched or leaning hull does not drive it into the
// water or the sky. That heading is refreshed only on the water, so in flight it keeps pushing the
// way it took off.
Vec3 JetSkiController::ThrustDirection() const {
  if (isAI) return engine::Forward(ownHeading_);
  return gc->forceDirection->forward();
}

void JetSkiController::FixedUpdate() {
  // An AI keeps its own level heading, as the race keeps the player's.
  if (isAI && !inAir) ownHeading_ = engine::EulerToQuat({0.0F, HeadingOf(transform()), 0.0F});
  if (!inAir) SteerOnWater(time().deltaTime);
}

void JetSkiController::Update() {
  const float dt = time().deltaTime;
  const float speed = glm::length(rb->velocity());
  HeightTest();
  if (isAI && RaceStarted()) rival_.Watch(dt, speed);
  ReadControls(speed);
  ApplyThrust(dt);
  ApplyAttitude(dt);
  if (!inAir) RightTheHull(dt);
}

void JetSkiController::HeightTest() {
  if (transform().position().y >= kAirHeight) {
    // Only the change from water to air counts, so a flight of many frames adds one.
    if (!inAir) ++jumps_;
    inAir = true;
    particleEngine->emit = false;
    // In flight only pitch is free, which lets the sideways control loop the hull without yawing
    // or rolling it. LandingTest swaps this for free yaw.
    if (isRealistic) rb->SetRotationLocks(false, true, true);
  } else {
    inAir = false;
    particleEngine->emit = true;
    // A tilted hull can touch the water while its origin is still above the air height, and
    // the air lock of that frame would then keep the yaw locked on the water for good.
    if (waterLockPending_) {
      waterLockPending_ = false;
      rb->SetRotationLocks(true, false, true);
    }
  }
}

bool JetSkiController::RaceStarted() const { return gc->CurrentLevel()->isStarted; }

void JetSkiController::ReadControls(float speed) {
  // Until the start every jet ski floats where it was placed: no clock, no race.
  const bool started = RaceStarted();
  if (isAI) {
    ApplySteer();
    const bool givingWay = rival_.givingWay();
    moveVertical_ = started && !givingWay ? kAIThrottle : 0.0F;
    // AI_Steer can reach 3 either way here; SteerOnWater clamps it.
    moveHorizontal_ = !started ? 0.0F : (givingWay ? rival_.SteerAwayFromPlayer() : AI_Steer);
    return;
  }
  const engine::Input& input = engine().input();
  moveVertical_ = started ? input.GetAxis("Vertical") : 0.0F;
  moveHorizontal_ = started ? input.GetAxis("Horizontal") : 0.0F;
  engineSound->SetVolume(0.5F * moveVertical_);
  // Without a positive top speed the cues stay off rather than dividing by it.
  const float share = topSpeed > 0.0F ? speed / topSpeed : 0.0F;
  // At half the top speed the share is 0.5, giving a blur of 0.1 and half-opaque drops. The share
  // is not capped, so it passes 1 above topSpeed.
  engine::RadialBlur::SetGlobalStrength(share / 5.0F);
  // Rivals have no screen drops of their own.
  if (waterDrops != nullptr) waterDrops->color = engine::Color(1.0F, 1.0F, 1.0F, share);
}

void JetSkiController::ApplyThrust(float dt) {
  const Vec3 push = ThrustDirection();
  if (moveVertical_ > 0.0F) {
    rb->AddForce(push * thrust * dt, ForceMode::Force);
    particleEngine->minEmission =
        engine::SmoothStepEase(particleEngine->minEmission, kEmissionBusy, 5.0F, dt);
    particleEngine->maxEmission =
        engine::SmoothStepEase(particleEngine->maxEmission, kEmissionBusy, 5.0F, dt);
    // Drag is halved under throttle and goes back to 1 when coasting, so letting go slows the jet
    // ski sooner.
    rb->drag = 0.5F;
  } else if (moveVertical_ < 0.0F) {
    // Reverse backs off along the heading at half thrust; drag and spray keep their last state.
    rb->AddForce(-push * (thrust / 2.0F) * dt, ForceMode::Force);
  } else {
    particleEngine->minEmission =
        engine::SmoothStepEase(particleEngine->minEmission, kEmissionIdle, 10.0F, dt);
    particleEngine->maxEmission =
        engine::SmoothStepEase(particleEngine->maxEmission, kEmissionIdle, 10.0F, dt);
    rb->drag = 1.0F;
  }
}

void JetSkiController::ApplyAttitude(float dt) {
  const float yaw = HeadingOf(transform());
  // The ramp is tested before the air, so the ramp pose holds even when the hull is already above
  // the air height.
  if (isRamp) {
    targetAngle = engine::EulerToQuat({-30.0F, yaw, 0.0F});
    _cacheTransform->SetLocalRotation(
        engine::Nlerp(_cacheTransform->localRotation(), targetAngle, 6.0F * dt));
  } else if (inAir) {
    // A jet ski that is not realistic keeps the attitude it left the water with.
    if (!isRealistic) return;
    rb->SetMaxAngularVelocity(6.0F);
    rb->AddRelativeTorque(Vec3(600.0F * moveHorizontal_ * dt, 0.0F, 0.0F), ForceMode::Force);
  } else {
    const float yawRate = rb->angularVelocity().y;
    // The target takes the current yaw, so the blend changes pitch and roll without turning the
    // hull. Full throttle asks for a pitch of -10 degrees, and a yaw rate of 1 for a roll of -15.
    const engine::Quat target =
        engine::EulerToQuat({-10.0F * moveVertical_, yaw, -15.0F * yawRate});
    _cacheTransform->SetLocalRotation(
        engine::Nlerp(_cacheTransform->localRotation(), target, 5.0F * dt));
  }
}

void JetSkiController::SteerOnWater(float dt) {
  // Yaw rate follows the steering, scaled by speed: a jet ski steers with its jet, so it
  // cannot turn on the spot. The hull bites away most of the sideways slide.
  const Vec3 velocity = rb->velocity();
  // Vertical speed is left out, so falling or bobbing gives no steering.
  const float speed = glm::length(Vec3(velocity.x, 0.0F, velocity.z));
  const float steering = std::clamp(moveHorizontal_, -1.0F, 1.0F);
  const float grip = std::min(1.0F, speed / turnSpeedForFullRate);
  // With a turnRate of 2, half steering at half of turnSpeedForFullRate wants 0.5 * 2 * 0.5 = 0.5.
  // turnSpeedForFullRate must be above 0.
  const float wantedRate = steering * turnRate * grip;
  const Vec3 spin = rb->angularVelocity();
  // The cap makes a long step land on the wanted rate instead of shooting past it.
  const float follow = std::min(1.0F, turnResponse * dt);
  rb->SetAngularVelocity({spin.x, spin.y + (wantedRate - spin.y) * follow, spin.z});
  // The level sideways axis: the leaning hull's own right axis dips into the water, and biting
  // the slide away along it would drag the jet ski under in every hard turn.
  const Vec3 right = transform().right();
  const Vec3 side = glm::normalize(Vec3(right.x, 0.0F, right.z));
  const float slide = glm::dot(velocity, side);
  // A sideGrip of 3 and a step of 0.02 remove 6% of the slide. The cap at 1 stops a long step from
  // reversing it.
  rb->SetVelocity(velocity - side * slide * std::min(1.0F, sideGrip * dt));
}

void JetSkiController::ApplySteer() {
  if (Waypoint == nullptr) {
    AI_Steer = 0.0F;
    return;
  }
  // Past the finish a rival runs out straight ahead instead of circling the last gate.
  constexpr float kRunOut = 500.0F;
  // The waypoint is still the last gate by then, so the count of passed checkpoints is what tells
  // that the race is over.
  const bool finished = rival_.checkpointsPassed() >= gc->CurrentLevel()->TotalCheckPoint;
  const Vec3 waypoint =
      Waypoint->position() + (finished ? Waypoint->forward() * kRunOut : Vec3(0.0F));
  // The target is set at the hull's own height, so a gate placed higher or lower does not weaken
  // the sideways share of the bearing.
  const Vec3 target(waypoint.x, _cacheTransform->position().y, waypoint.z);
  const Vec3 aim =
      RaceLine::Aim(transform(), target, gc->CurrentLevel()->Obstacles(), &gameObject());
  relativeVector_ = transform().InverseTransformPoint(aim);
  AI_Steer = SteerForBearing(relativeVector_);
}

// Steers by the sideways share of the direction, times three. A point at (3, 0, 4) gives 3 * 3 / 5
// = 1.8, which is full lock once clamped; full lock starts at a third, about 19 degrees off. A
// point straight behind also gives 0, so Autopilot::SteerToward treats that half separately.
float JetSkiController::SteerForBearing(Vec3 relative) {
  const float length = glm::length(relative);
  return length > 0.0F ? 3.0F * relative.x / length : 0.0F;
}

void JetSkiController::SelectWaypointOffset() {
  if (Waypoint == nullptr) return;  // no active checkpoint to steer for
  const float r = engine().random().Range(-3.0F, 3.0F);
  const Vec3 waypoint = Waypoint->position();
  // Despite the name this is a whole world position, moved up to 3 units along the world X axis,
  // not a difference from the waypoint.
  waypointOffset = Vec3(waypoint.x + r, waypoint.y, waypoint.z);
}

void JetSkiController::OnTriggerEnter(const engine::TriggerReport& report) {
  if (!report.otherObject->CompareTag("Water")) return;
  Splash();
  if (isRealistic && !isRamp) LandingTest();
}

void JetSkiController::Splash() {
  // A splash still playing also holds back the camera change below, so quick skips over the water
  // do not keep starting it.
  if (waterSplash->isPlaying() || glm::length(rb->velocity()) <= kSplashSpeed) return;
  waterHitSplash->Emit(30);
  waterSplash->Play();
  if (isAI || camWork == nullptr || camWork->cameraAngle == CameraAngles::FrontPosX) return;
  camWork->cameraAngle = CameraAngles::LeftPosX;
  StartRoutine("BackToDefaultCamera", BackToDefaultCamera());
}

engine::Routine JetSkiController::BackToDefaultCamera() {
  co_await engine::WaitSeconds(2.0);
  // The right side is set whatever angle was chosen during the two seconds.
  camWork->cameraAngle = CameraAngles::RightPosX;
}

void JetSkiController::LandingTest() {
  // Pitch and roll both count towards this angle; yaw does not, so the direction of landing is
  // free.
  const float tilt = engine::AngleBetween(_cacheTransform->up(), Vec3(0.0F, 1.0F, 0.0F));
  landingTilt_ = tilt;
  // Rounding of the tilt must not turn a landing at exactly the limit into a crash.
  if (tilt > kCrashTilt + kTiltTolerance) {
    if (!isAI) gc->LevelFailed(std::string(reasons::kCrashed));
    SetEnabled(false);
    JetSkiStopEngine();
    // The body is set level and only the drawn mesh is turned over, which shows the jet ski
    // capsized.
    _cacheTransform->SetLocalEulerAngles({0.0F, 180.0F, 0.0F});
    MeshBody->transform().SetLocalEulerAngles({0.0F, 180.0F, 180.0F});
    if (!isAI) gc->SideCam->SetEnabled(false);
  }
  rb->SetRotationLocks(true, false, true);
  // Above the air height, HeightTest will still apply the air locks, so it has to restore the
  // water locks once the origin comes down. Below it, the line above is enough.
  waterLockPending_ = transform().position().y >= kAirHeight;
}

void JetSkiController::OnCollisionEnter(const engine::ContactReport& report) {
  const engine::GameObject& other = *report.otherObject;
  // The hit that brings health to 0 does not explode the jet ski; the next contact does, whatever
  // it touches. With a health of 3, the third damaging hit leaves 0 and the fourth contact blows
  // it up.
  if (currentHealth > 0.0F) {
    TakeHit(report);
  } else {
    BlowUp(reasons::kExploded);
  }
  if (other.CompareTag("Ramp")) {
    // Touching the ramp again within the delay cancels the pending exit, so a bounce on the ramp
    // does not drop the ramp pose.
    CancelInvoke("LeaveRamp");
    isRamp = true;
  }
}

void JetSkiController::TakeHit(const engine::ContactReport& report) {
  engine::GameObject& other = *report.otherObject;
  if (!other.CompareTag("Track")) {
    collisionSparkle->transform().SetPosition(report.point);
    collisionSparkle->Emit(12);
  }
  // The track gives neither sparks nor damage, a ramp gives sparks only, and a barrel ends the run
  // at once. Everything else costs one point.
  if (!other.CompareTag("Ramp") && !other.CompareTag("Explosion") && !other.CompareTag("Track")) {
    currentHealth -= 1.0F;
    ShowHealth();
    if (currentHealth < kSmokeBelowHealth) smokeParticle->emit = true;
  } else if (other.CompareTag("Explosion")) {
    other.SetActive(false);
    currentHealth = 0.0F;
    Explosion->SetActive(true);
    if (isAI) {
      SetEnabled(false);
      JetSkiStopEngine();
      StartRoutine("Recover", rival_.RecoverLater());
      return;
    }
    gc->PlayerCamera->SetEnabled(false);
    gc->LevelFailed(std::string(reasons::kBarrel));
  }
}

void JetSkiController::BlowUp(std::string_view reason) {
  Explosion->SetActive(true);
  currentHealth = 0.0F;
  if (isAI) {
    SetEnabled(false);
    JetSkiStopEngine();
    // After a barrel the health is already 0, so another contact can arrive here while the
    // recovery is under way; the running routine is then left alone.
    if (!IsRoutineRunning("Recover")) StartRoutine("Recover", rival_.RecoverLater());
    return;
  }
  gc->PlayerCamera->SetTarget(nullptr);
  gc->LevelFailed(std::string(reason));
}

void JetSkiController::ShowHealth() {
  // Only the player's jet ski owns the HUD's health bar.
  if (isAI) return;
  gc->uic->healthFiller->SetFillAmount(MaxHealth > 0.0F ? currentHealth / MaxHealth : 0.0F);
}

void JetSkiController::OnCollisionExit(const engine::ContactReport& report) {
  if (report.otherObject->CompareTag("Ramp") && isRamp) Invoke("LeaveRamp", kLeaveRampDelay);
}

void JetSkiController::LeaveRamp() {
  isRamp = false;
  rb->AddRelativeTorque(Vec3(25.0F * time().deltaTime, 0.0F, 0.0F), ForceMode::Impulse);
}

// Callers disable the component, after which Update no longer sets the controls, sound or drag, so
// they are put to their idle values here.
void JetSkiController::JetSkiStopEngine() {
  moveVertical_ = 0.0F;
  moveHorizontal_ = 0.0F;
  engineSound->SetVolume(0.0F);
  particleEngine->minEmission = kEmissionIdle;
  particleEngine->maxEmission = kEmissionIdle;
  rb->drag = 1.0F;
}

// val is the number of full turns, and its sign gives the direction. The three routine names must
// match those in Flipping, which is how a running flip is noticed.
void JetSkiController::XFlipStunt(int val) { StartFlip("RotateX", {1.0F, 0.0F, 0.0F}, val); }
void JetSkiController::YFlipStunt(int val) { StartFlip("RotateY", {0.0F, 1.0F, 0.0F}, val); }
void JetSkiController::ZFlipStunt(int val) { StartFlip("RotateZ", {0.0F, 0.0F, 1.0F}, val); }

bool JetSkiController::Flipping() const {
  return IsRoutineRunning("RotateX") || IsRoutineRunning("RotateY") || IsRoutineRunning("RotateZ");
}

// flipJump_ holds the number of the flight that last had a flip, so a new one needs a fresh
// take-off.
bool JetSkiController::CanStartFlip() const { return inAir && !Flipping() && flipJump_ != jumps_; }

void JetSkiController::RightTheHull(float dt) {
  // A flip can outlast the flight; turning the mesh back meanwhile would fight the pose it sets
  // each frame.
  if (Flipping()) return;
  engine::Transform& mesh = MeshBody->transform();
  const engine::Quat now = mesh.localRotation();
  const engine::Quat turn = glm::inverse(meshRest_) * now;
  // A quaternion and its negative are the same turn, so the absolute value gives the short way, 0
  // to 180 degrees. The cap keeps rounding above 1 from making acos return NaN.
  const float off = glm::degrees(2.0F * std::acos(std::min(1.0F, std::abs(turn.w))));
  if (off < 1e-3F) return;
  const float step = kRightingDegreesPerSecond * dt;
  // Dividing the step by what is left keeps the rate constant: 3 degrees of 90 is a thirtieth of
  // the way. The last step sets the rest pose exactly.
  mesh.SetLocalRotation(step >= off ? meshRest_ : engine::Slerp(now, meshRest_, step / off));
}

void JetSkiController::StartFlip(const char* name, Vec3 axis, int val) {
  // A second flip started from a half-turned mesh would end by restoring that pose: the jet ski
  // would land standing on its tail.
  if (!CanStartFlip()) return;
  flipJump_ = jumps_;
  StartRoutine(name, Flip(axis, val, jumps_));
}

engine::Routine JetSkiController::Flip(Vec3 axis, int val, int jump) {
  engine::Transform& mesh = MeshBody->transform();
  const engine::Quat startRot = mesh.rotation();
  double t = 0.0;
  while (true) {
    t += time().deltaTime;
    // The angle comes from the total time, not from adding small turns, so no error builds up.
    // Halfway through, a val of 1 gives 180 degrees and a val of -2 gives -360.
    const float degrees = static_cast<float>(t / kFlipSeconds) * static_cast<float>(val) * 360.0F;
    mesh.SetRotation(startRot * glm::angleAxis(glm::radians(degrees), axis));
    co_await engine::WaitFrame();
    if (t >= kFlipSeconds) break;
  }
  // The last frame can turn a little past the full circle, so the starting pose is put back
  // exactly.
  mesh.SetRotation(startRot);
  // The flight number from the start of the flip is used, so a flip that ends after landing still
  // counts for its own flight.
  CountStunt(jump);
}

void JetSkiController::StuntSuccessful() { CountStunt(jumps_); }

JetSkiController::CourseProgress JetSkiController::Progress() const {
  const LevelManager& level = *gc->CurrentLevel();
  CourseProgress progress;
  const engine::Transform* next = nullptr;
  if (isAI) {
    progress.checkpoints = rival_.checkpointsPassed();
    // With no checkpoint left, next stays null and the distance keeps its default.
    if (progress.checkpoints < level.TotalCheckPoint) next = Waypoint;
  } else {
    progress.checkpoints = level.currentCheckPoint;
    if (const Checkpoint* checkpoint = level.NextForPlayer()) next = &checkpoint->transform();
  }
  if (next != nullptr) {
    const Vec3 to = next->position() - transform().position();
    // Height is ignored, so a jump does not make a jet ski seem further from its checkpoint.
    progress.distanceToNext = std::hypot(to.x, to.z);
  }
  return progress;
}

void JetSkiController::ReachedCheckpoint(const engine::Transform& checkpoint) {
  rival_.Reached(checkpoint);
}

// Undoes a wreck: motion, mesh pose, health and effects are reset before the component runs again.
// The facing should be level, since it becomes the thrust heading as it is.
void JetSkiController::StartAgainAt(Vec3 position, engine::Quat facing) {
  transform().SetPosition(position);
  transform().SetRotation(facing);
  ownHeading_ = facing;
  rb->SetVelocity(Vec3(0.0F));
  rb->SetAngularVelocity(Vec3(0.0F));
  MeshBody->transform().SetLocalRotation(meshRest_);
  currentHealth = MaxHealth;
  Explosion->SetActive(false);
  smokeParticle->emit = false;
  SetEnabled(true);
}

void JetSkiController::CountStunt(int jump) {
  // Flip and StuntSuccessful both end here, so if both report the same flight the level hears of
  // one stunt.
  if (jump == lastStuntJump_) return;
  lastStuntJump_ = jump;
  gc->CurrentLevel()->StuntDone();
}

}  // namespace game
