#include "race/WheelSlip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace race {

WheelSlip WheelSlip::of(const engine::SceneObject& car, const vehicle::VehicleController* controller,
                        const physics::Rigidbody* body) {
  WheelSlip slip;
  if (!controller || !body || body->isKinematic()) return slip;
  const engine::Transform& t = car.transform();
  slip.up = t.up();
  // On the road: a rear tyre touched it at the last step (the drawn wheels
  // leave the wheels' contacts as the step found them).
  if (!controller->wheelOnGround(2) && !controller->wheelOnGround(3)) return slip;
  const glm::vec3 velocity = body->velocity();
  const float speed = glm::length(velocity);
  const float sideways = std::abs(glm::dot(velocity, t.right()));
  const float across = (sideways - kSidewaysSpeed) / kSidewaysSpeed;
  const float locked = controller->handbrake() && speed > kHandbrakeSpeed ? 0.8f : 0.f;
  const float braking = controller->brake() > 0.6f && speed > kBrakingSpeed ? 0.6f : 0.f;
  const float strength = std::clamp(std::max({across, locked, braking}), 0.f, 1.f);
  // Where the tyres touch matters only while they slide, most frames not at all.
  if (strength <= 0.f) return slip;
  for (int side = 0; side < 2; ++side) {
    glm::vec3 at;
    glm::quat turned;
    // Rear left is wheel 2, rear right wheel 3.
    if (!controller->wheelLocalPose(2 + side, at, turned)) return slip;
    slip.rearContacts[side] = t.transformPoint(at) - slip.up * controller->spec().wheelRadius;
  }
  slip.strength = strength;
  slip.sliding = true;
  return slip;
}

}  // namespace race
