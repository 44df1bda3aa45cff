#pragma once
// Puts a drivable car on a scene object: a Rigidbody, the chassis box and a
// VehicleController for its CarTuning. The object's origin is the chassis box's
// centre; the centre of mass sits below it (CarTuning::centreOfMassDrop).
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarTuning.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle {

class CarBuilder {
 public:
  static VehicleController& build(engine::SceneObject& car, const CarTuning& spec);
};

}  // namespace vehicle
