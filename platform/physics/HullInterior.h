#pragma once
// The faces of a convex hull as planes, to tell a box that surely overlaps
// it (a point of the box inside) or surely does not (beyond one face): a car
// in a zone, across its edge, or clear of it, needs no search for how deep.
// Internal to the physics package.
#include <vector>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btBoxShape;
class btConvexHullShape;

namespace physics {

class HullInterior {
 public:
  explicit HullInterior(const btConvexHullShape& hull);

  // Whether the point, in the hull's own frame, lies inside every face by more than `depth`.
  bool holds(const btVector3& point, btScalar depth) const;
  // Whether the centre or a corner of the box's core (the box less Bullet's
  // rounding margin, which the box surely holds) does.
  bool holdsPartOf(const btBoxShape& box, const btTransform& boxInHull, btScalar depth) const;
  // Whether the whole box, at `boxInHull` in the hull's own frame, lies
  // beyond one face by more than `gap`.
  bool clear(const btBoxShape& box, const btTransform& boxInHull, btScalar gap) const;

 private:
  std::vector<btVector4> planes_;  // outward normal and offset: inside where n·p + d < 0
};

}  // namespace physics
