/*
 * Gives an object its body and box before the controller that drives them.
 */
#include "platform/vehicle/CarBuilder.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace vehicle {

VehicleController& CarBuilder::build(engine::SceneObject& car, const CarTuning& spec) {
  car.addComponent<physics::Rigidbody>();
  // Half extents of 0.9, 0.4, 2.1 become a box 1.8 by 0.8 by 4.2.
  car.addComponent<physics::BoxCollider>().setSize(spec.halfExtents * 2.f);
  return car.addComponent<VehicleController>(spec);
}

}  // namespace vehicle
