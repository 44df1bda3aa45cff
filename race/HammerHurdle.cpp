#include "race/HammerHurdle.h"

#include "platform/engine/Transform.h"

void HammerHurdle::onUpdate() {
  transform().rotate(glm::vec3(0.f, 0.f, kDegreesPerFrame), engine::Space::Self);
}
