#pragma once
// An axis-aligned box, for culling and for sizing the shadow map.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace render {

struct Aabb {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool empty() const { return min.x > max.x; }
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  glm::vec3 halfSize() const { return (max - min) * 0.5f; }

  void add(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }

  // The distance from a point to the nearest point of the box; 0 inside it.
  float distanceTo(const glm::vec3& point) const { return glm::distance(glm::clamp(point, min, max), point); }

  // The box around this one after an affine transform (centre and extent
  // carried through the matrix, so no corner loop).
  Aabb transformed(const glm::mat4& m) const {
    if (empty()) return *this;
    const glm::vec3 c = glm::vec3(m * glm::vec4(centre(), 1.f));
    const glm::vec3 h = halfSize();
    const glm::mat3 abs(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
    const glm::vec3 extent = abs * h;
    return {c - extent, c + extent};
  }
};

}  // namespace render
