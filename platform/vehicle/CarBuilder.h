#pragma once
// Puts a drivable car on a scene object: a Rigidbody, the chassis box and a
// VehicleController for its CarSpec. The object's origin is the chassis box's
// centre; the centre of mass sits below it (CarSpec::centreOfMassDrop).
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarSpec.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle {

class CarBuilder {
 public:
  static VehicleController& build(engine::SceneObject& car, const CarSpec& spec);
};

}  // namespace vehicle
