#pragma once

#include "engine/core/Component.h"

namespace game {

enum class CameraAngles { RightPosX = 0, LeftPosX = 1, BackPosX = 2, FrontPosX = 3 };

// The side camera: a pivot that follows the jet ski and turns with its heading on the water,
// carrying a camera that eases to one of four viewpoints and keeps looking at the jet ski.
class LookAtTarget : public engine::Component {
  ENGINE_COMPONENT(LookAtTarget)
 public:
  engine::Transform* target = nullptr;
  float speed = 8.0F;
  engine::Transform* CamPivot = nullptr;
  engine::Transform* mTransCam = nullptr;
  CameraAngles cameraAngle = CameraAngles::RightPosX;
  float ZoomFactor = 1.0F;

  void DescribeFields(engine::FieldVisitor& v) override;
  void Update() override;
  void LateUpdate() override;

 private:
  void AimCamera(float dt);
  void MoveToViewpoint(float dt);
};

}  // namespace game
