/*
 * Holds a box's edge lengths and builds Bullet's shape from them.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {

void BoxCollider::setSize(const glm::vec3& size) {
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f) || !std::isfinite(size.x + size.y + size.z)) {
    logError("the size must be positive and finite");
    return;
  }
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
  // Bullet takes half extents: size 2 at scale -3 gives 3.
  return std::make_unique<btBoxShape>(toBt(glm::abs(size_ * scale) * 0.5f));
}

}  // namespace physics
