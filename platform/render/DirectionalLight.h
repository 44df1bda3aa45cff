#pragma once
// Sunlight: parallel rays travelling along its object's forward (+Z), so
// turning the object turns the light. Switching the object off leaves the
// scene lit by the render settings' ambient alone.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace render {

class DirectionalLight : public engine::Component {
 public:
  // The way the rays travel, in world space.
  glm::vec3 direction() const;
  // Turns the object so the rays travel along `direction`.
  void setDirection(const glm::vec3& direction);

  const glm::vec3& color() const { return color_; }
  void setColor(const glm::vec3& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void setIntensity(float intensity) { intensity_ = intensity < 0.f ? 0.f : intensity; }
  // Light that reaches every surface, facing the sun or not.
  const glm::vec3& ambient() const { return ambient_; }
  void setAmbient(const glm::vec3& ambient) { ambient_ = ambient; }
  bool castsShadows() const { return castsShadows_; }
  void setCastsShadows(bool casts) { castsShadows_ = casts; }

 private:
  glm::vec3 color_{1.f, 0.97f, 0.9f};
  float intensity_ = 1.f;
  glm::vec3 ambient_{0.35f, 0.38f, 0.45f};
  bool castsShadows_ = true;
};

}  // namespace render
