#pragma once
// The six planes of a view-projection, for skipping what a camera cannot see.
#include <array>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"

namespace render {

class Frustum {
 public:
  // From an OpenGL-style view-projection (clip depth -1..1).
  explicit Frustum(const glm::mat4& viewProjection);
  bool intersects(const Aabb& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(xyz, p) + w >= 0
};

}  // namespace render
