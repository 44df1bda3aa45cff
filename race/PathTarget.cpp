/*
 * Sets the path's target through a delayed call scheduled on the path itself.
 */
#include "race/PathTarget.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/WaypointPath.h"

namespace race {

void pathTargetHook(vehicle::WaypointPath& path) {
  // Holds the path by reference, so it must still exist when the call runs.
  path.invoke("GetCars", kPathTargetDelay, [&path] { GetCars(path); });
}

void GetCars(vehicle::WaypointPath& path) { path.setTarget(path.engine().findWithTag("Enemy")); }

}  // namespace race
