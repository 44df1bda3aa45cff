#include "platform/vehicle/OrbitCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vehicle {

void OrbitCamera::setPitchLimits(float minDegrees, float maxDegrees) {
  minPitch_ = std::min(minDegrees, maxDegrees);
  maxPitch_ = std::max(minDegrees, maxDegrees);
}

engine::SceneObject* OrbitCamera::car() { return car_.get(engine()); }

void OrbitCamera::onLateUpdate() {
  engine::SceneObject* target = car();
  if (!target) return;
  if (orbitRule) orbitRule(*this);
  pitch_ = std::clamp(pitch_, minPitch_, maxPitch_);
  // A positive turn about X lowers the view, so the camera looks down onto the car.
  const glm::quat rotation = engine::Transform::fromEuler({pitch_, yaw_, 0.f});
  const glm::vec3 centre = target->transform().position() + glm::vec3(0.f, lookHeight_, 0.f);
  transform().setPositionAndRotation(centre - rotation * glm::vec3(0.f, 0.f, distance_), rotation);
}

}  // namespace vehicle
