#pragma once
// The wheel rays of a car. Bullet's stock raycaster takes the closest hit, so
// a trigger volume over the road (a checkpoint, a pickup) would lift the
// wheels off it; this one asks the physics world for the closest solid hit,
// passing through triggers and the car's own body.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace physics {
class PhysicsWorld;
class Rigidbody;
}  // namespace physics

namespace vehicle {

class GroundRaycaster : public btVehicleRaycaster {
 public:
  GroundRaycaster(physics::PhysicsWorld& world, const physics::Rigidbody& chassis) : world_(world), chassis_(chassis) {}

  // Non-null (the collider hit) when the ray meets solid ground.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  physics::PhysicsWorld& world_;
  const physics::Rigidbody& chassis_;
};

}  // namespace vehicle
