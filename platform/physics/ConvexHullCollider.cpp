/*
 * Keeps a checked set of points and builds a fresh Bullet hull from it whenever a shape is asked
 * for.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {

void ConvexHullCollider::setPoints(std::vector<glm::vec3> points) {
  const bool finite = std::all_of(points.begin(), points.end(),
                                  [](const glm::vec3& p) { return std::isfinite(p.x + p.y + p.z); });
  if (points.empty() || !finite) {
    logError("the points must be finite and not empty");
    return;
  }
  points_ = std::move(points);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::makeShape(const glm::vec3& scale) const {
  if (points_.empty()) {
    logError("no points yet");
    return nullptr;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  // The scale goes into each point. Passing false skips the bounds update per point, so
  // recalcLocalAabb must follow the loop.
  for (const glm::vec3& p : points_) hull->addPoint(toBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  return hull;
}

}  // namespace physics
