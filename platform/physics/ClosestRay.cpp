#include "platform/physics/ClosestRay.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/ColliderRecord.h"

namespace physics {

ClosestRay::ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const btCollisionObject* ignore)
    : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers), ignore_(ignore) {}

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
  btScalar entry = m_closestHitFraction;
  if (!btRayAabb(m_rayFromWorld, m_rayToWorld, low, high, entry, normal)) return;
  const btTransform from(btMatrix3x3::getIdentity(), m_rayFromWorld);
  const btTransform to(btMatrix3x3::getIdentity(), m_rayToWorld);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), shape, object.getWorldTransform(),
                                  *this);
}

bool ClosestRay::passesNear(const btVector3& centre, btScalar radius) const {
  // A millimetre spare for rounding.
  constexpr btScalar kSpare = 1e-3f;
  const btVector3 along = m_rayToWorld - m_rayFromWorld;
  const btScalar length2 = along.length2();
  const btScalar t = length2 > 0 ? btClamped((centre - m_rayFromWorld).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
  const btScalar reach = radius + kSpare;
  return (m_rayFromWorld + along * t - centre).length2() <= reach * reach;
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Only closer hits arrive here, so the last one is the closest. Bullet
  // reports the piece of a compound that was hit as the "triangle" index.
  piece_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  taken_ = nullptr;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

ColliderRecord* ClosestRay::hitRecord() const {
  if (!m_collisionObject) return taken_;
  const btCollisionShape* shape = m_collisionObject->getCollisionShape();
  if (!shape->isCompound()) return ColliderRecord::of(shape);
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  return piece_ >= 0 && piece_ < compound->getNumChildShapes() ? ColliderRecord::of(compound->getChildShape(piece_))
                                                               : nullptr;
}

}  // namespace physics
