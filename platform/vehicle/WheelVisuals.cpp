/*
 * Copies each wheel's local pose from the car's controller to the drawn object with the same
 * index, before drawing.
 */
#include "platform/vehicle/WheelVisuals.h"

#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle {

void WheelVisuals::onPrepareDraw() {
  const VehicleController* car = car_.on(object());
  if (!car) return;
  for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
    engine::SceneObject* wheel = wheels[i].get();
    glm::vec3 position;
    glm::quat rotation;
    // A wheel with no object or pose is skipped and stays put.
    if (!wheel || !car->wheelLocalPose(i, position, rotation)) continue;
    wheel->transform().setLocalPosition(position);
    wheel->transform().setLocalRotation(rotation);
  }
}

}  // namespace vehicle
