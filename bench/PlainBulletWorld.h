#pragma once
// Bullet's floor: the static colliders of a scene copied into a bare Bullet
// world, the wheel rays cast against the same triangle mesh the physics
// world builds, and cars on stock btRaycastVehicles with the same wheels,
// driven by a plain function and slowed by air drag, nothing else. What our
// layers cost is what a scene costs beyond this.
#include <functional>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/StaticRayMesh.h"
#include "platform/vehicle/CarTuning.h"

namespace engine {
class Scene;
}

class PlainBulletWorld {
 public:
  // Sets the car's inputs before each step: engine force, brake and steering per wheel.
  using Driver = std::function<void(int car, btRaycastVehicle& vehicle)>;

  // Copies the scene's static boxes and hulls (active, solid, on no body);
  // with `catchFloorBelow`, a floor that far under the lowest of them keeps
  // cars that drive off in play.
  explicit PlainBulletWorld(const engine::Scene& scene, float catchFloorBelow = 0.f);
  ~PlainBulletWorld();

  void addCar(const vehicle::CarTuning& spec, const glm::vec3& position, const glm::quat& rotation);
  void step(const Driver& drive);
  int carCount() const { return static_cast<int>(cars_.size()); }
  btRigidBody& chassis(int car) { return *cars_[car].body; }
  const vehicle::CarTuning& spec(int car) const { return cars_[car].spec; }

 private:
  class MeshRaycaster;
  struct Car {
    vehicle::CarTuning spec;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btRaycastVehicle> vehicle;
  };

  void addStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  physics::StaticRayMesh mesh_;
  std::unique_ptr<MeshRaycaster> raycaster_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::vector<Car> cars_;
};
