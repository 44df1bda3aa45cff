/*
 * Switches a car's drive, gauge and sound on the one global boost flag.
 */
#include "race/BoostHook.h"

#include "platform/vehicle/VehicleController.h"
#include "race/ManualNitro.h"
#include "state/GPCState.h"

namespace race {

void boostHook(vehicle::VehicleController& car) {
  if (GPCState::isBoost) {
    manualNitro(car);
    car.setThrottle(1.f);
    car.setBoost(kBoostInput);
    car.playNitroSound();
  } else {
    // Refilled on each unboosted step, so drain does not carry over.
    car.setNitroGauge(vehicle::VehicleController::kNitroFull);
    car.setBoost(1.f);
    car.stopNitroSound();
  }
}

}  // namespace race
