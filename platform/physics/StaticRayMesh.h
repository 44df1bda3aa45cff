#pragma once
// The static solid colliders of a world as one triangle mesh under a
// bounding-volume tree, for rays only: a wheel ray then meets a few
// triangles, instead of walking the broadphase and solving a convex cast
// against every box and hull whose bounds it crosses. Contacts still use the
// colliders' own shapes. A ray does not walk the tree from its root either:
// it tests the tree's leaves filed in the cells of the ground it runs
// through, each as the walk would, in the walk's order, and so finds what
// the walk finds. Boxes, convex hulls and meshes become
// triangles; other shapes (spheres, capsules) are left for the caller to
// test one by one. Internal to the physics package.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/physics/RayFace.h"
#include "platform/physics/StaticRayCells.h"

class btBvhTriangleMeshShape;
class btCollisionObject;
class btCollisionShape;
class btTriangleMesh;

namespace physics {

class ClosestRay;
struct ColliderRecord;

class StaticRayMesh {
 public:
  struct Hit {
    float fraction;     // of the way from the ray's start to its end
    btVector3 normal;   // facing the ray's start
    ColliderRecord* owner;
  };

  StaticRayMesh();
  ~StaticRayMesh();
  StaticRayMesh(const StaticRayMesh&) = delete;
  StaticRayMesh& operator=(const StaticRayMesh&) = delete;

  // Built afresh from the records that are static and solid.
  void rebuild(const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
  // Gives the ray its closest hit on the mesh, if any.
  void cast(ClosestRay& ray) const;
  // The static solid colliders the mesh does not hold.
  const std::vector<const btCollisionObject*>& apart() const { return apart_; }

  // The same, piece by piece (the benchmark's plain Bullet loop builds the
  // very mesh the world does): add shapes at their poses, then build once.
  void clear();
  // False, adding nothing, for a shape that does not become triangles.
  bool add(const btCollisionShape& shape, const btTransform& pose, ColliderRecord* owner);
  void build();
  // The closest front face the ray crosses nearer than `closest`.
  std::optional<Hit> cast(const btVector3& from, const btVector3& to, float closest = 1.f) const;
  // The same through Bullet's own walk of the tree, which the cells must agree with.
  std::optional<Hit> castThroughTree(const btVector3& from, const btVector3& to, float closest = 1.f) const;

 private:
  std::unique_ptr<btTriangleMesh> triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
  std::vector<ColliderRecord*> owners_;  // the collider of each triangle
  std::vector<RayFace> faces_;           // each triangle as the mesh holds it, ready for rays
  StaticRayCells cells_;
  mutable std::vector<int> nearby_;  // the leaves a ray tests, kept to spare an allocation per ray
  std::vector<const btCollisionObject*> apart_;
};

}  // namespace physics
