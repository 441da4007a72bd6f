#pragma once

namespace engine {

// What the frame loop asks of the physics world, which lives above the core.
class PhysicsStep {
 public:
  virtual ~PhysicsStep() = default;
  // One fixed step of simulation; collects the step's reports.
  virtual void Step(float dt) = 0;
  // Hands the collected reports to the components.
  virtual void DispatchReports() = 0;
};

}  // namespace engine
