#pragma once

namespace engine {

// The rigid-body world stepped by the frame loop.
class PhysicsWorld {
 public:
  // One fixed step of simulation.
  void Step(float dt);
  // Hands the step's trigger and contact reports to the components.
  void DispatchReports();
};

}  // namespace engine
