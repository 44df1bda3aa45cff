#include "race/CylinderRotation.h"

#include "platform/engine/Engine.h"

void CylinderRotation::onUpdate() {
  transform().rotate(glm::vec3(0.f, rotationSpeed * engine().time().deltaTime(), 0.f), engine::Space::Self);
}
