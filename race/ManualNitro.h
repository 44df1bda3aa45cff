#pragma once
// The race's manual nitro step of a car: the car package's step on demand,
// only while the player has a charge, and a spent gauge ends the boost for
// every car (the boost flag is class-wide).
namespace vehicle {
class VehicleController;
}

namespace race {

void manualNitro(vehicle::VehicleController& car);

}  // namespace race
