#pragma once
// A box: the track's straights, ramps and walls, and most car bodies.
#include <glm/glm.hpp>

#include "platform/physics/PhysicsCollider.h"

namespace physics {

class BoxCollider : public PhysicsCollider {
 public:
  // Full edge lengths in the object's space; each must be positive.
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.f};
};

}  // namespace physics
