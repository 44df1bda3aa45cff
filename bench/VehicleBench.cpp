// What the vehicle package costs: three cars driving for 60 s of game time on
// the test track, through the whole engine (frames, components, the physics
// world, the vehicle controllers), against a plain Bullet loop over the same
// bodies: the same static boxes, three btRaycastVehicles with the same wheels,
// driven with constant inputs, with air drag and nothing else. Under the track a floor
// catches the cars that drive off it, so all of them drive all the time.
// Also the same three cars driven by the computer drivers along the track.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "cars/CarCatalog.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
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

// The same bodies in a bare Bullet world.
class PlainBulletWorld {
 public:
  explicit PlainBulletWorld(engine::Scene& scene)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        raycaster_(&world_) {
    world_.setGravity(btVector3(0.f, -9.81f, 0.f));
    for (const auto& object : scene.objects()) {
      const auto* box = object->getComponent<physics::BoxCollider>();
      if (box && !object->getComponent<physics::Rigidbody>()) addStatic(object->transform(), box->size());
    }
    for (int i = 0; i < kCars; ++i) addCar(specOf(i), startOf(i), steeringOf(i));
  }

  void step() {
    // Air drag keeps the speeds in the range the game's cars drive at.
    for (size_t i = 0; i < vehicles_.size(); ++i) {
      btRigidBody* chassis = vehicles_[i]->getRigidBody();
      const btVector3 velocity = chassis->getLinearVelocity();
      chassis->applyCentralForce(-velocity * velocity.length() * specOf(static_cast<int>(i)).aeroDrag);
    }
    world_.stepSimulation(kStep, 0);
  }

 private:
  void addStatic(const engine::Transform& transform, const glm::vec3& size) {
    shapes_.push_back(std::make_unique<btBoxShape>(physics::toBt(size * 0.5f)));
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shapes_.back().get());
    info.m_startWorldTransform = btTransform(physics::toBt(transform.rotation()), physics::toBt(transform.position()));
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
  }

  void addCar(const vehicle::CarTuning& spec, const glm::vec3& start, float steering) {
    const float centre = vehicle::CarWheels::centreOfMassY(spec);
    shapes_.push_back(std::make_unique<btBoxShape>(physics::toBt(spec.halfExtents)));
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -centre, 0.f)),
                            shapes_.back().get());
    btVector3 inertia;
    compound->calculateLocalInertia(spec.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(spec.mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion::getIdentity(), physics::toBt(start + glm::vec3(0.f, centre, 0.f)));
    info.m_angularDamping = 0.05f;
    shapes_.push_back(std::move(compound));
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& chassis = *bodies_.back();
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(&chassis);

    btRaycastVehicle::btVehicleTuning tuning;
    vehicles_.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster_));
    btRaycastVehicle& car = *vehicles_.back();
    car.setCoordinateSystem(0, 1, 2);
    vehicle::CarWheels::add(car, spec);
    const float drive = kThrottle * spec.engineTorque / spec.wheelRadius / vehicle::CarWheels::kCount;
    const float wheelAngle = steering * spec.steerLockAtSpeedDegrees * 3.14159265f / 180.f;
    for (int wheel = 0; wheel < vehicle::CarWheels::kCount; ++wheel) {
      car.applyEngineForce(drive, wheel);
      if (wheel < 2) car.setSteeringValue(wheelAngle, wheel);
    }
    world_.addAction(&car);
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btDefaultVehicleRaycaster raycaster_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

double plainBullet() {
  std::vector<vehicle::VehicleController*> cars;
  // The scene only lends its layout; its engine never steps.
  vehicle::ProvingGround layout([&](engine::Scene& scene) { buildTrackScene(scene, cars, nullptr); });
  PlainBulletWorld bullet(layout.scene());
  bullet.step();
  const Stopwatch watch;
  for (int i = 0; i < kSteps; ++i) bullet.step();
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
