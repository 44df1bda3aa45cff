/*
 * Looks the car up by tag two seconds after start; until then the physics step does nothing.
 */
#include "race/NewTiltControl.h"

#include "platform/engine/Engine.h"

void NewTiltControl::onStart() {
  DownBool = false;
  UpBool = false;
  invoke("getNow", 2.f, [this] { getNow(); });
}

void NewTiltControl::getNow() { Tomove.reset(engine().findWithTag("Player")); }

void NewTiltControl::onPhysicsStep() {
  if (!Tomove) return;
  const float step = engine().time().deltaTime();
  if (UpBool) Tomove->transform().rotate(glm::vec3(kDegreesPerSecond * step, 0.f, 0.f), engine::Space::Self);
  // Not an else: with both flags set the turns cancel. At a 0.02 s step each is 1.2 degrees.
  if (DownBool) Tomove->transform().rotate(glm::vec3(-kDegreesPerSecond * step, 0.f, 0.f), engine::Space::Self);
}
