/*
 * Steps the car's nitro; with no charge left it returns early and leaves the boost flag as it was.
 */
#include "race/ManualNitro.h"

#include "platform/vehicle/VehicleController.h"
#include "state/GPCState.h"
#include "state/LivesCalculationsState.h"

namespace race {

void manualNitro(vehicle::VehicleController& car) {
  if (LivesCalculationsState::NosCollected < 1) return;
  if (car.manualNitroStep() == vehicle::VehicleController::NitroStep::Spent) GPCState::isBoost = false;
}

}  // namespace race
