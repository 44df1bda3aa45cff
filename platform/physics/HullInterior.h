#pragma once
// The faces of a convex hull as planes, to tell a box that lies well inside
// it: a car deep in a zone needs no search for how deep. Internal to the
// physics package.
#include <vector>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btBoxShape;
class btConvexHullShape;

namespace physics {

class HullInterior {
 public:
  explicit HullInterior(const btConvexHullShape& hull);

  // Whether every corner of the box, at `boxInHull` in the hull's own frame,
  // lies inside every face by more than `depth`.
  bool holds(const btBoxShape& box, const btTransform& boxInHull, btScalar depth) const;

 private:
  std::vector<btVector4> planes_;  // outward normal and offset: inside where n·p + d < 0
};

}  // namespace physics
