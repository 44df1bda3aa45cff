#pragma once
// The closest-hit ray query of PhysicsWorld::raycast, object by object: told
// which objects to pass through, remembering which collider it hit. A hit
// found apart from Bullet's objects (the static track's triangles) counts
// until a closer one replaces it. Internal to the physics package.
#include <btBulletDynamicsCommon.h>

namespace physics {

struct ColliderRecord;

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  // `ignore` may be null; without hitTriggers, objects with no contact response are passed through.
  ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const btCollisionObject* ignore);

  // A hit at `fraction` of the way, closer than any so far.
  void takeHit(btScalar fraction, const btVector3& normal, ColliderRecord* record);
  // Tests one object, skipping it when it is to be passed through or its
  // bounds lie off the ray or beyond the closest hit so far.
  void test(const btCollisionObject& object);
  // Whether the ball round the ray reaches the ball of `radius` round the
  // point: a ray that does not cannot meet what that ball holds. Asked of
  // every body for every wheel ray, so it is two balls apart, with no division.
  bool passesNear(const btVector3& centre, btScalar radius) const {
    const btScalar reach = halfReach_ + radius;
    return (centre - middle_).length2() <= reach * reach;
  }

  bool hit() const { return m_collisionObject || taken_; }
  // The collider of the closest hit; null when nothing was hit or it was not ours.
  ColliderRecord* hitRecord() const;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

 private:
  btVector3 middle_;    // of the ray
  btScalar halfReach_;  // half the ray's length, and some spare for rounding
  bool hitTriggers_;
  const btCollisionObject* ignore_;
  int piece_ = -1;
  ColliderRecord* taken_ = nullptr;
};

}  // namespace physics
