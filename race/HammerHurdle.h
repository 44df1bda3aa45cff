#pragma once
// Swings its obstacle about its own Z axis by a fixed 5 degrees every frame,
// whatever the frame rate or the time scale: it keeps going while paused.
// A frame in which no real time passes (a replay holding still between the
// frames it replays) is no frame of the race and swings nothing.
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class HammerHurdle : public engine::Component {
 public:
  static constexpr float kDegreesPerFrame = 5.f;

 protected:
  void onUpdate() override;

 private:
  // The same turn every frame, made once rather than from its angles each time.
  glm::quat turn_ = engine::Transform::fromEuler(glm::vec3(0.f, 0.f, kDegreesPerFrame));
};
