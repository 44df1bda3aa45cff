/*
 * Finds the player's car by its tag and a path by its type, then reuses or adds the car's driver.
 */
#include "race/Autopilot.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/PlayerCar.h"
#include "platform/vehicle/WaypointPath.h"

namespace race {

std::string setAutopilot(engine::Engine& engine, bool on) {
  engine::SceneObject* car = engine.findWithTag(vehicle::kPlayerTag);
  if (!car) return "no player's car to put on autopilot";
  auto* driver = car->getComponent<vehicle::AiDriver>();
  if (!on) {
    if (driver) driver->setEnabled(false);
    return {};
  }
  // Looked up before a driver is added, so a failure here leaves the car as it was.
  auto* path = engine.findComponent<vehicle::WaypointPath>();
  if (!path) return "no track path for the autopilot to follow";
  if (!driver) driver = &car->addComponent<vehicle::AiDriver>();
  driver->setPath(path);
  driver->setEnabled(true);
  return {};
}

}  // namespace race
