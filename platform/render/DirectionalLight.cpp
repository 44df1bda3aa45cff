#include "platform/render/DirectionalLight.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace render {

glm::vec3 DirectionalLight::direction() const { return transform().forward(); }

void DirectionalLight::setDirection(const glm::vec3& direction) {
  if (glm::length(direction) < 1e-6f) return;
  const glm::vec3 forward = glm::normalize(direction);
  // Straight down (or up) needs another up hint than Y.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  transform().setRotation(engine::Transform::lookRotation(forward, up));
}

}  // namespace render
