/*
 * Holds a capsule's radius, full height and axis, and builds the matching Bullet shape under the
 * object's scale. An accepted change is announced through shapeChanged, while a refused one leaves
 * the old value in place.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {

void CapsuleCollider::setRadius(float radius) {
  if (!(radius > 0.f) || !std::isfinite(radius)) {
    logError("the radius must be positive and finite");
    return;
  }
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (!(height > 0.f) || !std::isfinite(height)) {
    logError("the height must be positive and finite");
    return;
  }
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setAxis(Axis axis) {
  axis_ = axis;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const int along = static_cast<int>(axis_);
  // The other two axes, wrapping round: for Y (1) they are Z and X. The caps stay round, so the
  // larger scale wins. Radius 0.5 and height 2 at scale (2, 3, 1) give radius 1 and a straight
  // part of 4.
  const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  const float radius = radius_ * across;
  // Bullet measures the straight part between the two cap centres.
  const float straight = std::max(0.f, height_ * s[along] - 2.f * radius);
  switch (axis_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  // Reached only by a value outside the enum.
  return nullptr;
}

}  // namespace physics
