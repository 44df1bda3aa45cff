#pragma once
// The race's rule inside every car's physics step, after the package has set
// the drive: while the player boosts, each car drains its nitro, runs at full
// throttle with the boost input raised and plays its nitro sound; otherwise
// its gauge is full, the boost input plain and the sound off.
namespace vehicle {
class VehicleController;
}

namespace race {

constexpr float kBoostInput = 6.f;

void boostHook(vehicle::VehicleController& car);

}  // namespace race
