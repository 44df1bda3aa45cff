/*
 * Picks one case a call, the zone flags in fixed order before the car's climb, and steps the
 * follow height and distance towards that case's limits.
 */
#include "race/CameraZoneRule.h"

#include "platform/engine/SceneObject.h"
#include "platform/vehicle/ChaseCamera.h"
#include "state/LivesCalculationsState.h"

namespace race {

void cameraZoneRule(vehicle::ChaseCamera& camera) {
  using Zones = LivesCalculationsState;
  float height = camera.followHeight();
  float distance = camera.followDistance();
  if (Zones::cameraHieght) {
    if (height < 6.5f) height += kCameraStep;
    if (distance > 2.5f) distance -= kCameraStep;
  } else if (Zones::AwayNow) {
    if (height > 2.5f) height -= kCameraStep;
    if (distance < 5.5f) distance += kCameraStep;
  } else if (Zones::IsSlowColliderPlayer) {
    // Both values stay as they are, and the climb is not looked at.
    return;
  } else {
    engine::SceneObject* car = camera.car();
    if (!car) return;
    glm::quat q = car->transform().rotation();
    // One rotation has two quaternions; read the one with w positive.
    if (q.w < 0.f) q = -q;
    // Without a zone flag just the distance changes: out towards 12.5 on a steep climb, otherwise
    // back in towards 5.5.
    if (q.x < kClimbQuaternionX) {
      if (distance < 12.5f) distance += kCameraStep;
    } else if (q.x > kClimbQuaternionX) {
      if (distance > 5.5f) distance -= kCameraStep;
    }
  }
  camera.setFollowHeight(height);
  camera.setFollowDistance(distance);
}

}  // namespace race
