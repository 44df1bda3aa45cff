#pragma once
// A triangle mesh, for static geometry that no box or hull fits. Meshes are
// slower and less steady than boxes and hulls, and cannot be part of a
// Rigidbody (the collider then stays out of the world, with a logged error).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsCollider.h"

namespace physics {

class MeshCollider : public PhysicsCollider {
 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // Vertices in the object's space and three indices per triangle; rejected
  // (with a logged error, the old mesh kept) unless every index names a vertex.
  void setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
  bool convex() const override { return false; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace physics
