/*
 * Wraps car templates so that each car built from them gets the race's boost hook, leaving the
 * given templates untouched.
 */
#include "scenes/race_scene/BoostHookTemplates.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleController.h"
#include "race/BoostHook.h"

namespace race_scene {

std::vector<engine::TemplateRef> withBoostHook(const std::vector<engine::TemplateRef>& cars) {
  std::vector<engine::TemplateRef> hooked;
  for (const engine::TemplateRef& car : cars) {
    // Empty entries are kept, so indices into the result match those of the input.
    if (!car) {
      hooked.push_back(car);
      continue;
    }
    hooked.push_back(engine::makeTemplate(car->name, [car](engine::SceneObject& root) {
      // The car is built first, since its controller does not exist until then.
      car->build(root);
      if (auto* controller = root.getComponent<vehicle::VehicleController>())
        controller->afterDrive = race::boostHook;
      else
        engine::Log::error("car template " + car->name + " has no VehicleController for the boost hook");
    }));
  }
  return hooked;
}

}  // namespace race_scene
