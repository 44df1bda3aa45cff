#pragma once
// Where a step hook runs inside one fixed physics step (see PhysicsWorld.h).

namespace physics {

enum class StepPhase {
  BeforeStep,  // inside Bullet's step, before integration: forces applied here count for this step
  AfterStep,   // after Bullet's step and the transform write-back, before trigger reports
};

}  // namespace physics
