#pragma once
// The race's hook on its computer drivers' path: once the cars exist, the
// first opponent becomes the target that a driver in chase mode steers for.
namespace vehicle {
class WaypointPath;
}

namespace race {

constexpr float kPathTargetDelay = 1.1f;  // game seconds after the scene starts

// The path's start work: schedules GetCars.
void pathTargetHook(vehicle::WaypointPath& path);
// The path's target becomes the first active car tagged "Enemy" (none when there is none).
void GetCars(vehicle::WaypointPath& path);

}  // namespace race
