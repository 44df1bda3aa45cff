/*
 * Holds checked triangle data and builds a Bullet mesh shape from it on request. setTriangles
 * takes the whole mesh or none of it, so makeShape can look vertices up without checks of its own.
 * Each shape has its own scaled copy of the triangles.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace physics {
namespace {

// The triangles must outlive Bullet's tree over them, so the shape owns them;
// as a base class they are filled before the tree is built.
struct TriangleStore {
  TriangleStore(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                const glm::vec3& scale) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
      mesh.addTriangle(toBt(vertices[indices[i]] * scale), toBt(vertices[indices[i + 1]] * scale),
                       toBt(vertices[indices[i + 2]] * scale));
  }
  btTriangleMesh mesh;
};

// Bases are built in the order listed, so TriangleStore must stay first: swapped, the tree would
// be built over a mesh not yet constructed.
class OwnedMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                 const glm::vec3& scale)
      : TriangleStore(vertices, indices, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

}  // namespace

void MeshCollider::setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  // One sum tests three numbers: a NaN or infinity in any of them leaves the sum non-finite.
  const bool finite = std::all_of(vertices.begin(), vertices.end(),
                                  [](const glm::vec3& v) { return std::isfinite(v.x + v.y + v.z); });
  const bool indexed = std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < vertices.size(); });
  if (indices.empty() || indices.size() % 3 != 0 || !indexed || !finite) {
    logError("needs finite vertices and three indices per triangle, each naming a vertex");
    return;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
  if (indices_.empty()) {
    logError("no triangles yet");
    return nullptr;
  }
  return std::make_unique<OwnedMeshShape>(vertices_, indices_, scale);
}

}  // namespace physics
