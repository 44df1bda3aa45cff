#pragma once
// A position and an orientation in world space: what the physics keeps of an
// object between steps, apart from the object's own transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace physics {

struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  bool operator==(const Pose& other) const = default;
};

}  // namespace physics
