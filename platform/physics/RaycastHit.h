#pragma once
// What PhysicsWorld::raycast reports, and which volumes a ray may stop at.
#include <glm/glm.hpp>

namespace physics {

class PhysicsCollider;
class Rigidbody;

// Trigger volumes (every object without contact response) are skipped unless
// a query asks for them: a wheel ray must not stop at a checkpoint over the road.
enum class TriggerQuery { Skip, Hit };

struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};  // unit length, facing the ray
  float distance = 0.f;             // from the ray's origin along its direction
  PhysicsCollider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to; null for static colliders
};

}  // namespace physics
