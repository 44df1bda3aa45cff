/*
 * Adds pointer movement to the camera's angles while the shared drag flag is set.
 */
#include "race/OrbitDragRule.h"

#include "platform/vehicle/OrbitCamera.h"
#include "state/GPCState.h"

namespace race {

void orbitDragRule(vehicle::OrbitCamera& camera, glm::vec2 pointerMovement) {
  if (!GPCState::isDrag) return;
  // A movement of 10 at speed 5 adds 10 * 5 * 0.02 = 1.
  camera.setYaw(camera.yaw() + pointerMovement.x * camera.horizontalSpeed() * kOrbitDragScale);
  camera.setPitch(camera.pitch() - pointerMovement.y * camera.verticalSpeed() * kOrbitDragScale);
}

}  // namespace race
