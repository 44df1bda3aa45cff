#pragma once
// The convex hull of a set of points: curved track pieces and odd props, which
// stay cheaper and steadier than triangle meshes. Points inside the hull are
// dropped. Bullet rounds the hull outwards by its collision margin (4 cm).
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsCollider.h"

namespace physics {

class ConvexHullCollider : public PhysicsCollider {
 public:
  const std::vector<glm::vec3>& points() const { return points_; }
  // In the object's space; at least one point, all finite.
  void setPoints(std::vector<glm::vec3> points);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace physics
