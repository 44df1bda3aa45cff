/*
 * Keeps a checked radius and makes a Bullet sphere from it and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {

void SphereCollider::setRadius(float radius) {
  if (!(radius > 0.f) || !std::isfinite(radius)) {
    logError("the radius must be positive and finite");
    return;
  }
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  // Mirrored axes count by their size: radius 0.5 at scale (-2, 1, 1) gives 1, not 0.5.
  const glm::vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace physics
