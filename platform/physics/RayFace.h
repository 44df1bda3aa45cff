#pragma once
// A triangle of the static ray mesh with what a ray's test of it needs
// worked out once: Bullet's triangle ray test works out the face's edges,
// normal and plane anew for every ray, and the wheels ask the same few road
// faces again every step. The test is Bullet's own (a ray crossing the
// front of the face, within a tolerance of its edges that grows with its
// size), float operation for float operation, so it finds the same hits to
// the last bit. Internal to the physics package.
#include <array>

#include <LinearMath/btVector3.h>

namespace physics {

class RayFace {
 public:
  explicit RayFace(const std::array<btVector3, 3>& corners);

  // Whether the ray from `from` to `to` crosses the face's plane from its
  // front nearer than `closest`; `fraction` is then where, of the way.
  bool crossesFront(const btVector3& from, const btVector3& to, btScalar closest, btScalar& fraction) const;
  // Whether that crossing lies within the face's edges.
  bool holds(const btVector3& from, const btVector3& to, btScalar fraction) const;
  // The face's unit normal, on its front.
  const btVector3& normal() const { return unitNormal_; }

 private:
  std::array<btVector3, 3> corners_;
  btVector3 normal_;      // the edges' cross product, unscaled as Bullet's test keeps it
  btVector3 unitNormal_;
  btScalar offset_;         // of the plane along normal_
  btScalar edgeTolerance_;  // how far past an edge still counts, scaled as normal_ is
};

// The tests run for every face near every wheel ray, every step: inline.
inline bool RayFace::crossesFront(const btVector3& from, const btVector3& to, btScalar closest, btScalar& fraction) const {
  btScalar fromSide = normal_.dot(from);
  fromSide -= offset_;
  // The ray coming from behind the face (half the faces of a solid, whose
  // far end is then not needed), or both ends on one side.
  if (fromSide <= btScalar(0.0)) return false;
  btScalar toSide = normal_.dot(to);
  toSide -= offset_;
  if (fromSide * toSide >= btScalar(0.0)) return false;
  const btScalar across = fromSide - toSide;
  fraction = fromSide / across;
  return fraction < closest;
}

inline bool RayFace::holds(const btVector3& from, const btVector3& to, btScalar fraction) const {
  btVector3 point;
  point.setInterpolate3(from, to, fraction);
  const btVector3 v0p = corners_[0] - point;
  const btVector3 v1p = corners_[1] - point;
  // Asked as Bullet asks (at least the tolerance), so a NaN fails as there.
  if (!(btScalar(v0p.cross(v1p).dot(normal_)) >= edgeTolerance_)) return false;
  const btVector3 v2p = corners_[2] - point;
  if (!(btScalar(v1p.cross(v2p).dot(normal_)) >= edgeTolerance_)) return false;
  return btScalar(v2p.cross(v0p).dot(normal_)) >= edgeTolerance_;
}

}  // namespace physics
