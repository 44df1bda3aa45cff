#include "platform/physics/RayFace.h"

namespace physics {

// Each quantity is formed as btTriangleRaycastCallback::processTriangle forms
// it, in the same order: a float rounded differently would move a hit.
RayFace::RayFace(const std::array<btVector3, 3>& corners) : corners_(corners) {
  const btVector3 v10 = corners[1] - corners[0];
  const btVector3 v20 = corners[2] - corners[0];
  normal_ = v10.cross(v20);
  offset_ = corners[0].dot(normal_);
  edgeTolerance_ = normal_.length2();
  edgeTolerance_ *= btScalar(-0.0001);
  unitNormal_ = normal_;
  // A face with no area has no plane for a ray to cross, and no normal.
  if (normal_.length2() > btScalar(0.0)) unitNormal_.normalize();
}

}  // namespace physics
