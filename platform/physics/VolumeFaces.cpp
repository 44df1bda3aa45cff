/*
 * Turns a hull or a box into a list of outward planes and tests points and boxes against them.
 * holds and holdsPartOf look for a point inside every plane, while clear looks for one plane with
 * the whole box beyond it. Both can answer false for the same box, which leaves the overlap
 * undecided. With no planes, every answer is false.
 */
#include "platform/physics/VolumeFaces.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

namespace physics {

VolumeFaces::VolumeFaces(const btConvexHullShape& hull) : rounding_(hull.getMargin()) {
  std::vector<btVector3> points;
  btVector3 centre(0, 0, 0);
  for (int i = 0; i < hull.getNumPoints(); ++i) {
    // These points come without the shape's local scaling, so it is applied here and the planes
    // fit the scaled hull.
    points.push_back(hull.getUnscaledPoints()[i] * hull.getLocalScaling());
    centre += points.back();
  }
  if (points.size() < 4) return;  // no inside: holds nothing
  centre /= static_cast<btScalar>(points.size());
  btConvexHullComputer computed;
  computed.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), 0.f, 0.f);
  for (int f = 0; f < computed.faces.size(); ++f) {
    // The face's normal from all its edges (Newell's way), so three corners
    // in a line cannot spoil it.
    const btConvexHullComputer::Edge* first = &computed.edges[computed.faces[f]];
    btVector3 normal(0, 0, 0);
    const btConvexHullComputer::Edge* e = first;
    do {
      normal += computed.vertices[e->getSourceVertex()].cross(computed.vertices[e->getTargetVertex()]);
      e = e->getNextEdgeOfFace();
    } while (e != first);
    if (normal.length2() < SIMD_EPSILON) {
      planes_.clear();  // a face too thin to trust: this hull holds nothing
      return;
    }
    normal.normalize();
    const btVector3& a = computed.vertices[first->getSourceVertex()];
    // The mean of the points lies on the inner side of each face, so a normal that points towards
    // it is turned round.
    if (normal.dot(centre - a) > 0) normal = -normal;
    // This offset makes the plane read zero at the corner a and negative inside.
    planes_.emplace_back(normal.x(), normal.y(), normal.z(), -normal.dot(a));
  }
}

VolumeFaces::VolumeFaces(const btBoxShape& box) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  for (int axis = 0; axis < 3; ++axis)
    for (const btScalar side : {btScalar(-1), btScalar(1)}) {
      btVector3 normal(0, 0, 0);
      normal[axis] = side;
      planes_.emplace_back(normal.x(), normal.y(), normal.z(), -half[axis]);
    }
}

bool VolumeFaces::holds(const btVector3& p, btScalar depth) const {
  if (planes_.empty()) return false;
  // For a box with half extent 2 along x, a point at x = 1.5 reads 1.5 - 2 = -0.5 on the +x face:
  // inside at depth 0.25, rejected at depth 1.
  for (const btVector4& plane : planes_)
    if (plane.x() * p.x() + plane.y() * p.y() + plane.z() * p.z() + plane.w() > -depth) return false;
  return true;
}

bool VolumeFaces::holdsPartOf(const btBoxShape& box, const btTransform& boxInVolume, btScalar depth) const {
  if (holds(boxInVolume.getOrigin(), depth)) return true;
  const btVector3 half = box.getHalfExtentsWithoutMargin();
  // The three bits of the index pick the signs: corner 5 (binary 101) is +x, -y, +z.
  for (int corner = 0; corner < 8; ++corner)
    if (holds(boxInVolume(btVector3(corner & 1 ? half.x() : -half.x(), corner & 2 ? half.y() : -half.y(),
                                  corner & 4 ? half.z() : -half.z())),
              depth))
      return true;
  return false;
}

bool VolumeFaces::clear(const btBoxShape& box, const btTransform& boxInVolume, btScalar gap) const {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btMatrix3x3& axes = boxInVolume.getBasis();
  for (const btVector4& plane : planes_) {
    const btVector3 normal(plane.x(), plane.y(), plane.z());
    // The box's corner nearest the face, along its normal.
    const btVector3 local = normal * axes;
    // How far the box extends from its centre along the normal. Half extents (2, 1, 1) turned 45
    // degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12, towards an x face.
    const btScalar reach = std::abs(local.x()) * half.x() + std::abs(local.y()) * half.y() + std::abs(local.z()) * half.z();
    if (normal.dot(boxInVolume.getOrigin()) + plane.w() - reach > rounding_ + gap) return true;
  }
  return false;
}

}  // namespace physics
