/*
 * Turns its object by speed times frame time, rebuilding the quaternion only when that angle
 * changes; the initial NaN forces the first build.
 */
#include "race/CylinderRotation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

void CylinderRotation::onUpdate() {
  const float degrees = rotationSpeed * engine().time().deltaTime();
  if (degrees != turnDegrees_) {
    turnDegrees_ = degrees;
    turn_ = engine::Transform::fromEuler(glm::vec3(0.f, degrees, 0.f));
  }
  transform().rotate(turn_, engine::Space::Self);
}
