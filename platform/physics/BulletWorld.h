#pragma once
// Bullet's dynamics world, walking only what can move where Bullet walks
// every object of the world: refreshing bounds (the bodies that are not
// static and the trigger volumes they carry), saving kinematic bodies'
// poses, and sorting bodies into islands. A track has hundreds of pieces and
// volumes that never move, and a handful of cars. (A body that turns kinematic is removed and added again,
// so Bullet's list of bodies that are not static stays true.)
// Internal to the physics package.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace physics {

class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Trigger volumes that follow a body, added and removed with them.
  void addCarried(btCollisionObject& volume) { carried_.push_back(&volume); }
  void removeCarried(const btCollisionObject& volume);
  const std::vector<btCollisionObject*>& carried() const { return carried_; }

  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;

 protected:
  void calculateSimulationIslands() override;

 private:
  std::vector<btCollisionObject*> carried_;
  std::vector<btCollisionObject*> moving_;  // this step's bodies that take part in islands
};

}  // namespace physics
