#include "platform/physics/ClosestRay.h"

#include "platform/physics/ColliderRecord.h"

namespace physics {

ClosestRay::ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const btCollisionObject* ignore)
    : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers), ignore_(ignore) {}

bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
  if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object != ignore_ && (hitTriggers_ || object->hasContactResponse());
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Only closer hits arrive here, so the last one is the closest. Bullet
  // reports the piece of a compound that was hit as the "triangle" index.
  piece_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

ColliderRecord* ClosestRay::hitRecord() const {
  if (!m_collisionObject) return nullptr;
  const btCollisionShape* shape = m_collisionObject->getCollisionShape();
  if (!shape->isCompound()) return ColliderRecord::of(shape);
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  return piece_ >= 0 && piece_ < compound->getNumChildShapes() ? ColliderRecord::of(compound->getChildShape(piece_))
                                                               : nullptr;
}

}  // namespace physics
