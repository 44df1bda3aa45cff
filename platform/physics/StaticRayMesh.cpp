/*
 * Turns boxes, convex hulls and triangle meshes into world-space triangles and casts rays against
 * them. Each triangle has one index shared by the mesh, owners_ and faces_, which add() extends in
 * step. clear() must come before the first add(), as it makes the triangle mesh, and build() after
 * the last, as it makes the tree and files its leaves in cells. cast() tests only the leaves filed
 * near the ray, while castThroughTree() leaves the search to Bullet. Casts share the scratch list
 * nearby_, so two must not run at once on one mesh.
 */
#include "platform/physics/StaticRayMesh.h"

#include <array>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btConvexHullComputer.h>

#include "platform/physics/ClosestRay.h"
#include "platform/physics/ColliderRecord.h"

namespace physics {
namespace {

// Collects one collider's triangles in world space, each facing out of the solid.
class Triangulation {
 public:
  // `inside` comes in the collider's own space and is kept in world space, where addFace()
  // compares it with posed corners.
  Triangulation(const btTransform& pose, const btVector3& inside) : pose_(pose), inside_(pose(inside)) {}

  // A face of a convex solid, turned to face away from the inside point.
  void addFace(btVector3 a, btVector3 b, btVector3 c) {
    a = pose_(a), b = pose_(b), c = pose_(c);
    // The winding's normal must point away from the inside point, or rays that skip back faces
    // would miss the solid. With inside at the origin, a (1,0,0), b (1,0,1) and c (1,1,0) give the
    // normal (-1,0,0) and a dot product of -1, so b and c swap.
    if ((b - a).cross(c - a).dot(a - inside_) < 0) std::swap(b, c);
    triangles.push_back({a, b, c});
  }
  // A surface has no inside: both of its sides face out.
  void addSurface(const btVector3& a, const btVector3& b, const btVector3& c) {
    triangles.push_back({pose_(a), pose_(b), pose_(c)});
    triangles.push_back({pose_(a), pose_(c), pose_(b)});
  }

  std::vector<std::array<btVector3, 3>> triangles;

 private:
  btTransform pose_;
  btVector3 inside_;
};

void addBox(const btBoxShape& box, Triangulation& out) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const auto corner = [&](int i) {
    // Bits 0, 1 and 2 of the index pick the positive side on x, y and z: corner 5 is (+x, -y, +z).
    return btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
  };
  // Each face as four corners round its edge.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  // Each face is cut along the diagonal from its first corner to its third. The table's windings
  // need not agree, since addFace() turns each triangle.
  for (const auto& f : kFaces) {
    out.addFace(corner(f[0]), corner(f[1]), corner(f[2]));
    out.addFace(corner(f[0]), corner(f[2]), corner(f[3]));
  }
}

void addHull(const btConvexHullShape& shape, Triangulation& out) {
  btConvexHullComputer hull;
  const btVector3* points = shape.getUnscaledPoints();
  // The hull is computed from unscaled points and its vertices scaled afterwards. The two zeros
  // ask for no shrinking, so the faces stay on the points themselves.
  hull.compute(&points[0].x(), sizeof(btVector3), shape.getNumPoints(), 0.f, 0.f);
  const btVector3 scale = shape.getLocalScaling();
  for (int f = 0; f < hull.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    const btVector3 apex = hull.vertices[first->getSourceVertex()] * scale;
    // A fan round the apex: it starts at the edge after the first and stops at the one that
    // returns to the apex, so a face of four corners gives two triangles.
    for (const auto* e = first->getNextEdgeOfFace(); e->getTargetVertex() != first->getSourceVertex();
         e = e->getNextEdgeOfFace())
      out.addFace(apex, hull.vertices[e->getSourceVertex()] * scale, hull.vertices[e->getTargetVertex()] * scale);
  }
}

class SurfaceCollector : public btTriangleCallback {
 public:
  explicit SurfaceCollector(Triangulation& out) : out_(out) {}
  void processTriangle(btVector3* t, int, int) override { out_.addSurface(t[0], t[1], t[2]); }

 private:
  Triangulation& out_;
};

void addMesh(const btBvhTriangleMeshShape& mesh, Triangulation& out) {
  SurfaceCollector collect(out);
  const btVector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  mesh.processAllTriangles(&collect, -far, far);
}

// The closest front face the ray crosses, by Bullet's own test.
class MeshRay : public btTriangleRaycastCallback {
 public:
  MeshRay(const btVector3& from, const btVector3& to, btScalar closest)
      : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {
    // Starting from the caller's limit makes Bullet's test turn away anything that is not nearer.
    m_hitFraction = closest;
  }
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
    hitNormal = normal;
    hitTriangle = triangle;
    // Bullet takes the returned fraction as its new limit, so later triangles have to be nearer
    // still.
    return fraction;
  }

  btVector3 hitNormal;
  int hitTriangle = -1;
};

}  // namespace

StaticRayMesh::StaticRayMesh() = default;
StaticRayMesh::~StaticRayMesh() = default;

void StaticRayMesh::clear() {
  // The tree reads the triangles through a bare pointer, so it goes before they are replaced.
  tree_.reset();
  triangles_ = std::make_unique<btTriangleMesh>();
  owners_.clear();
  faces_.clear();
  apart_.clear();
}

bool StaticRayMesh::add(const btCollisionShape& shape, const btTransform& pose, ColliderRecord* owner) {
  Triangulation made(pose, btVector3(0, 0, 0));
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: addBox(static_cast<const btBoxShape&>(shape), made); break;
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
      const auto& hull = static_cast<const btConvexHullShape&>(shape);
      btVector3 centre(0, 0, 0);
      // A hull may lie wholly to one side of its own origin, so the average of its points serves
      // as the inside point instead.
      for (int i = 0; i < hull.getNumPoints(); ++i) centre += hull.getScaledPoint(i);
      made = Triangulation(pose, centre / btScalar(hull.getNumPoints()));
      addHull(hull, made);
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: addMesh(static_cast<const btBvhTriangleMeshShape&>(shape), made); break;
    default: break;
  }
  for (const auto& t : made.triangles) {
    triangles_->addTriangle(t[0], t[1], t[2]);
    owners_.push_back(owner);
    faces_.emplace_back(t);
  }
  return !made.triangles.empty();
}

void StaticRayMesh::build() {
  tree_.reset();
  cells_ = StaticRayCells();
  // With no triangles tree_ stays null, which both casts take as nothing to hit.
  if (owners_.empty()) return;
  tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
  // A tree over n triangles holds a leaf for each and n - 1 nodes above them.
  cells_.build(*tree_->getOptimizedBvh(), 2 * static_cast<int>(owners_.size()) - 1);
}

void StaticRayMesh::rebuild(const std::vector<std::unique_ptr<ColliderRecord>>& colliders) {
  clear();
  for (const auto& record : colliders) {
    if (!record->staticSolid()) continue;
    // The mesh keeps bare pointers to the records and to the objects set apart, so these must
    // outlive its use.
    if (!add(*record->shape, record->staticPose(), record.get()) && record->object) apart_.push_back(record->object.get());
  }
  build();
}

std::optional<StaticRayMesh::Hit> StaticRayMesh::cast(const btVector3& from, const btVector3& to, float closest) const {
  if (!tree_) return std::nullopt;
  btQuantizedBvh& tree = *tree_->getOptimizedBvh();
  // The ray as Bullet's walk of the tree sets it up, so each leaf passes or
  // fails its tests here as it would there.
  btVector3 inverse = to - from;
  inverse.safeNormalize();
  const btScalar reach = inverse.dot(to - from);
  for (int axis = 0; axis < 3; ++axis)
    inverse[axis] = inverse[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / inverse[axis];
  const unsigned int sign[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  unsigned short queryLow[3], queryHigh[3];
  // The low end rounds down and the high end up, so quantizing cannot shrink the ray's box within
  // the tree's bounds.
  tree.quantizeWithClamp(queryLow, low, 0);
  tree.quantizeWithClamp(queryHigh, high, 1);

  // Each leaf's tests as the walk and Bullet's triangle test make them, the
  // cheapest first: they only turn leaves away, so their order changes nothing.
  btScalar nearest = closest;
  int hitTriangle = -1;
  // The cells are looked up with the rounded box, unpacked as the leaves' boxes were, so a leaf
  // that meets the ray only through rounding is still found.
  for (int index : cells_.leavesNear(tree.unQuantize(queryLow), tree.unQuantize(queryHigh), nearby_)) {
    const StaticRayCells::Leaf& leaf = cells_.leaf(index);
    if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, leaf.quantizedLow, leaf.quantizedHigh)) continue;
    const RayFace& face = faces_[leaf.triangle];
    btScalar fraction;
    if (!face.crossesFront(from, to, nearest, fraction)) continue;
    const btVector3 bounds[2] = {leaf.low, leaf.high};
    btScalar entry = 1;
    if (!btRayAabb2(from, inverse, sign, bounds, entry, 0, reach) || !face.holds(from, to, fraction)) continue;
    // Narrowed only after every test has passed: a face whose plane is crossed outside its edges
    // must not hide one farther along.
    nearest = fraction;
    hitTriangle = leaf.triangle;
  }
  if (hitTriangle < 0) return std::nullopt;
  return Hit{nearest, faces_[hitTriangle].normal(), owners_[hitTriangle]};
}

std::optional<StaticRayMesh::Hit> StaticRayMesh::castThroughTree(const btVector3& from, const btVector3& to,
                                                                 float closest) const {
  if (!tree_) return std::nullopt;
  MeshRay ray(from, to, closest);
  tree_->performRaycast(&ray, from, to);
  if (ray.hitTriangle < 0) return std::nullopt;
  return Hit{ray.m_hitFraction, ray.hitNormal, owners_[ray.hitTriangle]};
}

void StaticRayMesh::cast(ClosestRay& ray) const {
  // The ray's own closest fraction is the limit, so a hit it already has is replaced only by a
  // nearer one.
  if (const auto hit = cast(ray.m_rayFromWorld, ray.m_rayToWorld, ray.m_closestHitFraction))
    ray.takeHit(hit->fraction, hit->normal, hit->owner);
}

}  // namespace physics
