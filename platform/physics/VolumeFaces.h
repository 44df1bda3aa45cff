#pragma once
// The faces of a trigger's volume (a convex hull or a box) as planes, to tell
// a box that surely overlaps it (a point of the box inside) or surely does
// not (beyond one face): a car in a zone or a checkpoint, across its edge, or
// clear of it, needs no narrow phase, nor a search for how deep.
// Internal to the physics package.
#include <vector>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btBoxShape;
class btConvexHullShape;

namespace physics {

class VolumeFaces {
 public:
  // Bullet rounds a hull outwards by its margin, a box within its faces.
  explicit VolumeFaces(const btConvexHullShape& hull);
  explicit VolumeFaces(const btBoxShape& box);

  // Whether the point, in the volume's own frame, lies inside every face by more than `depth`.
  bool holds(const btVector3& point, btScalar depth) const;
  // Whether the centre or a corner of the box's core (the box less Bullet's
  // rounding margin, which the box surely holds) does.
  bool holdsPartOf(const btBoxShape& box, const btTransform& boxInVolume, btScalar depth) const;
  // Whether the whole box, at `boxInVolume` in the volume's own frame, lies
  // beyond one face, and the rounding past it, by more than `gap`.
  bool clear(const btBoxShape& box, const btTransform& boxInVolume, btScalar gap) const;

 private:
  std::vector<btVector4> planes_;  // outward normal and offset: inside where n·p + d < 0
  btScalar rounding_ = 0;          // how far past its faces Bullet takes the volume to reach
};

}  // namespace physics
