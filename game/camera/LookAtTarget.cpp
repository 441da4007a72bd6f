/*
 * Moves the side camera in two stages. Update puts the pivot on the target, turns it with the
 * heading and sets the zoom; LateUpdate then aims the camera and eases it toward its viewpoint,
 * using the pivot and zoom of the same frame. Both do nothing without a target.
 */
#include "game/camera/LookAtTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/jetski/FloatingObject.h"
#include "game/jetski/JetSkiController.h"

namespace game {

using engine::Vec3;

void LookAtTarget::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("target", target);
  v.Visit("speed", speed);
  v.Visit("CamPivot", CamPivot, engine::Required);
  v.Visit("mTransCam", mTransCam, engine::Required);
  v.Visit("cameraAngle", cameraAngle);
  v.Visit("ZoomFactor", ZoomFactor);
}

void LookAtTarget::Update() {
  if (target == nullptr) return;
  const float dt = time().deltaTime;
  CamPivot->SetPosition(target->position());
  const auto* jetSki = target->gameObject().GetComponent<JetSkiController>();
  // In the air the pivot keeps its heading, so spins do not swing the camera, though it still
  // follows the position.
  if (jetSki != nullptr && !jetSki->inAir) {
    // The heading goal is taken on the shorter arc: 350 to 10 turns through 0, not 180.
    const Vec3 current = CamPivot->eulerAngles();
    const float yaw = current.y + engine::DeltaAngle(current.y, target->eulerAngles().y);
    const Vec3 goal(current.x, yaw, current.z);
    // Covers a share of the remaining angle: with dt 0.02 the factor is 0.008, so a gap of 60
    // degrees closes by 0.48.
    CamPivot->SetEulerAngles(engine::LerpAngles(current, goal, 0.4F * dt));
  }
  if (const auto* floating = target->gameObject().GetComponent<FloatingObject>()) {
    // Height above 1 pulls the camera back, up to double: a height of 1.5 moves the RightPosX
    // viewpoint to x 7.5, z -27.
    ZoomFactor = std::clamp(static_cast<float>(floating->height), 1.0F, 2.0F);
  }
}

void LookAtTarget::LateUpdate() {
  if (target == nullptr) return;
  const float dt = time().deltaTime;
  AimCamera(dt);
  MoveToViewpoint(dt);
}

void LookAtTarget::AimCamera(float dt) {
  const Vec3 d = target->position() - mTransCam->position();
  // Too close to give a direction, so the rotation stays as it is.
  if (glm::length(d) <= 0.001F) return;
  // At speed 8 the factor reaches 1 at dt 0.125; the clamp keeps longer frames from overshooting.
  const float t = std::clamp(speed * dt, 0.0F, 1.0F);
  mTransCam->SetRotation(engine::Slerp(mTransCam->rotation(), engine::LookRotation(d), t));
}

void LookAtTarget::MoveToViewpoint(float dt) {
  const float z = ZoomFactor;
  switch (cameraAngle) {
    case CameraAngles::RightPosX:
    case CameraAngles::LeftPosX: {
      const Vec3 current = mTransCam->localPosition();
      const Vec3 goal = cameraAngle == CameraAngles::RightPosX
                            ? Vec3(5.0F * z, current.y, -18.0F * z)
                            : Vec3(15.0F * z, current.y, -10.0F * z);
      mTransCam->SetLocalPosition(engine::Lerp(current, goal, 0.8F * dt));
      break;
    }
    case CameraAngles::BackPosX:
    case CameraAngles::FrontPosX: {
      // Unlike the two side viewpoints, these use world space, change only z and ignore the zoom.
      const Vec3 current = mTransCam->position();
      const float goalZ = cameraAngle == CameraAngles::BackPosX ? -12.0F : 12.0F;
      mTransCam->SetPosition(engine::Lerp(current, Vec3(current.x, current.y, goalZ), dt));
      break;
    }
  }
}

}  // namespace game
