#pragma once
// A per-scene service that takes part in the physics steps, such as the
// physics world. It lives and dies with its scene.

namespace engine {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Once per frame, ahead of the physics stage: poses shown for drawing give
  // way to the simulation's own before any physics-step work reads them.
  virtual void beforePhysicsSteps() {}
  // One fixed step of game time, after the components' physics-step work.
  virtual void physicsStep(float step) {}
  // After the frame's last physics step (interpolation for drawing).
  virtual void afterPhysicsSteps(double accumulatedFraction) {}
};

}  // namespace engine
