#pragma once
// Spins its object steadily about its own vertical axis, on game time.
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class CylinderRotation : public engine::Component {
 public:
  float rotationSpeed = 1.5f;  // degrees per second

 protected:
  void onUpdate() override;

 private:
  // The last frame's turn, kept while frames last as long: its angles make
  // it through a sine and a cosine for each axis.
  float turnDegrees_ = std::numeric_limits<float>::quiet_NaN();
  glm::quat turn_{1.f, 0.f, 0.f, 0.f};
};
