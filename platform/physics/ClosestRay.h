#pragma once
// Bullet's closest-hit ray query, told which objects to pass through and
// remembering which collider it hit. Internal to PhysicsWorld::raycast.
#include <btBulletDynamicsCommon.h>

namespace physics {

struct ColliderRecord;

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  // `ignore` may be null; without hitTriggers, objects with no contact response are passed through.
  ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const btCollisionObject* ignore);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  // The collider of the closest hit; null when nothing was hit or it was not ours.
  ColliderRecord* hitRecord() const;

 private:
  bool hitTriggers_;
  const btCollisionObject* ignore_;
  int piece_ = -1;
};

}  // namespace physics
