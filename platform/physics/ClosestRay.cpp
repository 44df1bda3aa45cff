/*
 * Keeps the nearest hit of one ray, from either of two sources. test lets Bullet report hits
 * through addSingleResult, while takeHit records a collider directly; each clears the other's
 * mark, so hitRecord knows which source the closest hit came from. Both lower
 * m_closestHitFraction, the limit that later objects have to beat.
 */
#include "platform/physics/ClosestRay.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/ColliderRecord.h"

namespace physics {

ClosestRay::ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const btCollisionObject* ignore)
    : ClosestRayResultCallback(from, to),
      middle_((from + to) * btScalar(0.5)),
      // A millimetre spare for rounding.
      halfReach_((to - from).length() * btScalar(0.5) + btScalar(1e-3)),
      hitTriggers_(hitTriggers),
      ignore_(ignore) {}

// Overwrites the hit without comparing, so the caller must have checked the fraction against the
// closest one.
void ClosestRay::takeHit(btScalar fraction, const btVector3& normal, ColliderRecord* record) {
  m_closestHitFraction = fraction;
  m_hitNormalWorld = normal;
  m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
  m_collisionObject = nullptr;
  taken_ = record;
}

void ClosestRay::test(const btCollisionObject& object) {
  if (&object == ignore_ || (!hitTriggers_ && !object.hasContactResponse())) return;
  const btCollisionShape* shape = object.getCollisionShape();
  btVector3 low, high, normal;
  shape->getAabb(object.getWorldTransform(), low, high);
  // A copy, because btRayAabb reads it as the farthest fraction allowed and overwrites it with
  // where the ray enters the bounds. With a hit at 0.4, bounds entered at 0.6 are refused.
  btScalar entry = m_closestHitFraction;
  if (!btRayAabb(m_rayFromWorld, m_rayToWorld, low, high, entry, normal)) return;
  // A ray has no orientation, so only the origins matter.
  const btTransform from(btMatrix3x3::getIdentity(), m_rayFromWorld);
  const btTransform to(btMatrix3x3::getIdentity(), m_rayToWorld);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), shape, object.getWorldTransform(),
                                  *this);
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Only closer hits arrive here, so the last one is the closest. Bullet
  // reports the piece of a compound that was hit as the "triangle" index.
  piece_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  // Otherwise an earlier takeHit would leave its record beside Bullet's newer, closer object.
  taken_ = nullptr;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

ColliderRecord* ClosestRay::hitRecord() const {
  if (!m_collisionObject) return taken_;
  const btCollisionShape* shape = m_collisionObject->getCollisionShape();
  if (!shape->isCompound()) return ColliderRecord::of(shape);
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  // The compound has no record of its own, so the piece's is used; an index of -1 or past the
  // children gives null.
  return piece_ >= 0 && piece_ < compound->getNumChildShapes() ? ColliderRecord::of(compound->getChildShape(piece_))
                                                               : nullptr;
}

}  // namespace physics
