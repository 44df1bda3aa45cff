// What the vehicle package costs: three cars driving for 60 s of game time on
// the test track, through the whole engine (frames, components, the physics
// world, the vehicle controllers), against a plain Bullet loop over the same
// track (PlainBulletWorld: the same static boxes and ray mesh, three
// btRaycastVehicles with the same wheels, driven with constant inputs, with
// air drag and nothing else). Under the track a floor catches the cars that
// drive off it, so all of them drive all the time.
// Also the same three cars driven by the computer drivers along the track.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "bench/PlainBulletWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "cars/CarCatalog.h"
#include "platform/vehicle/CarWheels.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/TestTrack.h"
#include "platform/vehicle/WaypointPath.h"

namespace {

constexpr int kRepetitions = 5;
constexpr int kCars = 3;
constexpr int kSteps = 60 * 50;  // 60 s of fixed 0.02 s steps
constexpr float kStep = 0.02f;
constexpr float kThrottle = 0.5f;
constexpr float kCatchFloorDepth = 20.f;

const vehicle::CarTuning& specOf(int car) { return cars::CarCatalog::opponentCars()[car]; }
glm::vec3 startOf(int car) { return {-3.f + 3.f * car, 1.2f, 10.f + 6.f * car}; }
float steeringOf(int car) { return 0.1f + 0.05f * car; }

// The test track, a floor far below it and the three cars.
void buildTrackScene(engine::Scene& scene, std::vector<vehicle::VehicleController*>& cars,
                     vehicle::WaypointPath** path) {
  const std::vector<vehicle::Waypoint> waypoints = vehicle::TestTrack::build(scene);
  vehicle::TestTrack::buildFloor(scene, 800.f, 800.f, -kCatchFloorDepth);
  if (path) {
    *path = &scene.createObject("Path").addComponent<vehicle::WaypointPath>();
    (*path)->setWaypoints(waypoints);
  }
  for (int i = 0; i < kCars; ++i) {
    engine::SceneObject& car = scene.createObject("Car" + std::to_string(i));
    car.transform().setPosition(startOf(i));
    cars.push_back(&vehicle::CarBuilder::build(car, specOf(i)));
  }
}

// Seconds of wall time for 60 s through the engine; `drivers` puts computer drivers at the wheel.
double throughTheEngine(bool drivers) {
  std::vector<vehicle::VehicleController*> cars;
  vehicle::WaypointPath* path = nullptr;
  vehicle::ProvingGround ground([&](engine::Scene& scene) { buildTrackScene(scene, cars, drivers ? &path : nullptr); });
  for (int i = 0; i < kCars; ++i) {
    if (drivers) {
      cars[i]->object().addComponent<vehicle::AiDriver>().setPath(path);
    } else {
      cars[i]->setThrottle(kThrottle);
      cars[i]->setSteering(steeringOf(i));
    }
  }
  ground.step();  // start work and joining the world, outside the timing
  const Stopwatch watch;
  ground.step(kSteps);
  return watch.seconds();
}

// The same cars in a bare Bullet world over the same track, at constant inputs.
double plainBullet() {
  std::vector<vehicle::VehicleController*> cars;
  // The scene only lends its layout; its engine never steps.
  vehicle::ProvingGround layout([&](engine::Scene& scene) { buildTrackScene(scene, cars, nullptr); });
  PlainBulletWorld bullet(layout.scene());
  for (int i = 0; i < kCars; ++i) bullet.addCar(specOf(i), startOf(i), glm::quat(1.f, 0.f, 0.f, 0.f));
  const auto drive = [](int car, btRaycastVehicle& vehicle) {
    const vehicle::CarTuning& spec = specOf(car);
    const float force = kThrottle * spec.engineTorque / spec.wheelRadius / vehicle::CarWheels::kCount;
    const float wheelAngle = steeringOf(car) * spec.steerLockAtSpeedDegrees * 3.14159265f / 180.f;
    for (int wheel = 0; wheel < vehicle::CarWheels::kCount; ++wheel) {
      vehicle.applyEngineForce(force, wheel);
      if (wheel < 2) vehicle.setSteeringValue(wheelAngle, wheel);
    }
  };
  bullet.step(drive);
  const Stopwatch watch;
  for (int i = 0; i < kSteps; ++i) bullet.step(drive);
  return watch.seconds();
}

void runVehicleBenchmarks(std::vector<BenchFigure>& figures) {
  const double perStep = 1e6 / kSteps;
  const double layer = medianOfTrials(kRepetitions, [] { return throughTheEngine(false); }) * perStep;
  const double bullet = medianOfTrials(kRepetitions, plainBullet) * perStep;
  const double drivers = medianOfTrials(kRepetitions, [] { return throughTheEngine(true); }) * perStep;
  figures.push_back({"vehicle_layer_step", layer, "us"});
  figures.push_back({"vehicle_layer_car_step", layer / kCars, "us"});
  figures.push_back({"vehicle_bullet_step", bullet, "us"});
  figures.push_back({"vehicle_bullet_car_step", bullet / kCars, "us"});
  figures.push_back({"vehicle_layer_over_bullet", layer / bullet, "x"});
  figures.push_back({"vehicle_ai_step", drivers, "us"});
}

const BenchRegistrar kRegistrar("vehicle", runVehicleBenchmarks);

}  // namespace
