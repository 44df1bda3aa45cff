/*
 * Answers Bullet's wheel rays through the physics world, converting end points to direction and
 * length, and the hit back to Bullet's terms.
 */
#include "platform/vehicle/GroundRaycaster.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace vehicle {

void* GroundRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  const btVector3 span = to - from;
  const float length = span.length();
  // A ray without length has no direction to divide out.
  if (length <= 0.f) return nullptr;
  const auto hit = world_.raycast(physics::toGlm(from), physics::toGlm(span / length), length,
                                  physics::TriggerQuery::Skip, &chassis_);
  if (!hit) return nullptr;
  result.m_hitPointInWorld = physics::toBt(hit->point);
  result.m_hitNormalInWorld = physics::toBt(hit->normal);
  // A hit 0.5 m along a 2 m ray gives 0.25.
  result.m_distFraction = hit->distance / length;
  return hit->collider;
}

}  // namespace vehicle
