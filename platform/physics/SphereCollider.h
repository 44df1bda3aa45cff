#pragma once
// A sphere: pickups and round props. A non-uniform scale takes its largest axis.
#include "platform/physics/PhysicsCollider.h"

namespace physics {

class SphereCollider : public PhysicsCollider {
 public:
  float radius() const { return radius_; }
  // Must be positive.
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace physics
