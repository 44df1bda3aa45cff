/*
 * Sets the camera's target field of view from the global boost flag.
 */
#include "race/BoostFieldOfViewRule.h"

#include "platform/vehicle/ChaseCamera.h"
#include "state/GPCState.h"

namespace race {

void boostFieldOfViewRule(vehicle::ChaseCamera& camera) {
  if (!GPCState::isBoost) {
    camera.setTargetFieldOfView(kPlainFieldOfView);
    return;
  }
  // Tested before the step, so the thirteenth step from 60 goes from 108 to 112.
  if (camera.targetFieldOfView() < kBoostFieldOfViewCeiling)
    camera.setTargetFieldOfView(camera.targetFieldOfView() + kBoostFieldOfViewStep);
}

}  // namespace race
