#pragma once
// What the vehicle tests drive on: a proving ground with a flat floor or the
// test track, cars built from catalogue specs, and small helpers to read how
// a car stands.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "cars/CarCatalog.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/TestTrack.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"

namespace vehicle_test {

constexpr int kStepsPerSecond = 50;

inline float upness(const vehicle::VehicleController& car) {
  return (car.rigidbody()->rotation() * glm::vec3(0.f, 1.f, 0.f)).y;
}

inline glm::vec3 positionOf(const vehicle::VehicleController& car) { return car.rigidbody()->position(); }

// A car on an object of its own, placed before it joins the world.
inline vehicle::VehicleController& addCar(engine::Scene& scene, const vehicle::CarTuning& spec, const glm::vec3& position,
                                          const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                          const std::string& name = "Car") {
  engine::SceneObject& car = scene.createObject(name);
  car.transform().setPositionAndRotation(position, rotation);
  return vehicle::CarBuilder::build(car, spec);
}

// A floor 400 m square around the origin with one car on it.
struct FloorWorld {
  explicit FloorWorld(const vehicle::CarTuning& spec = cars::CarCatalog::playerCars()[0],
                      const glm::vec3& start = {0.f, 1.2f, 0.f},
                      const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                      const std::function<void(engine::Scene&)>& extra = {})
      : ground([&](engine::Scene& scene) {
          vehicle::TestTrack::buildFloor(scene, 200.f, 200.f);
          if (extra) extra(scene);
          car = &addCar(scene, spec, start, rotation);
        }) {}

  vehicle::VehicleController* car = nullptr;
  vehicle::ProvingGround ground;
};

// The test track with its path.
struct TrackWorld {
  explicit TrackWorld(const std::function<void(engine::Scene&, vehicle::WaypointPath&)>& populate)
      : ground([&](engine::Scene& scene) {
          path = &scene.createObject("Path").addComponent<vehicle::WaypointPath>();
          path->setWaypoints(vehicle::TestTrack::build(scene));
          populate(scene, *path);
        }) {}

  vehicle::WaypointPath* path = nullptr;
  vehicle::ProvingGround ground;
};

inline std::vector<vehicle::CarTuning> allCars() {
  std::vector<vehicle::CarTuning> cars = cars::CarCatalog::playerCars();
  for (const vehicle::CarTuning& spec : cars::CarCatalog::opponentCars()) cars.push_back(spec);
  return cars;
}

}  // namespace vehicle_test
