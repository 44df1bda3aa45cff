#pragma once
// A capsule along one of the object's axes: poles, barrels, round beams.
#include "platform/physics/PhysicsCollider.h"

namespace physics {

class CapsuleCollider : public PhysicsCollider {
 public:
  enum class Axis { X, Y, Z };

  float radius() const { return radius_; }
  // Full height from tip to tip, caps included; never less than the diameter.
  float height() const { return height_; }
  Axis axis() const { return axis_; }
  // Each must be positive.
  void setRadius(float radius);
  void setHeight(float height);
  void setAxis(Axis axis);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  Axis axis_ = Axis::Y;
};

}  // namespace physics
