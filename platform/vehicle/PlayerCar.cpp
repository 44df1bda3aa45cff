/*
 * Returns the remembered object while it still passes every check, otherwise searches by tag and
 * remembers the result, even null.
 */
#include "platform/vehicle/PlayerCar.h"

#include "platform/engine/Engine.h"

namespace vehicle {

engine::SceneObject* PlayerCar::get(const engine::Engine& engine) {
  engine::SceneObject* car = car_.get();
  if (!car || !car->activeInHierarchy() || car->destroyPending() || !car->compareTag(kPlayerTag)) {
    car = engine.findWithTag(kPlayerTag);
    car_.reset(car);
  }
  return car;
}

}  // namespace vehicle
