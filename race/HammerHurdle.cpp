#include "race/HammerHurdle.h"

#include "platform/engine/Engine.h"

#include "platform/engine/Transform.h"

void HammerHurdle::onUpdate() {
  if (engine().time().realFrameLength() == 0.0) return;
  transform().rotate(glm::vec3(0.f, 0.f, kDegreesPerFrame), engine::Space::Self);
}
