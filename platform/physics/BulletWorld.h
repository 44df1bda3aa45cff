#pragma once
// Bullet's dynamics world, refreshing the bounds of only what can move: the
// bodies that are not static and the trigger volumes they carry. Bullet's own
// refresh walks every object of the world and skips those at rest; a track
// has hundreds of pieces and volumes that never move, and a handful of cars.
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

  void updateAabbs() override;

 private:
  std::vector<btCollisionObject*> carried_;
};

}  // namespace physics
