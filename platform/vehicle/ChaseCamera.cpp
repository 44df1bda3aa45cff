#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"

namespace vehicle {
namespace {

// The share of the remaining gap an exponential lag closes in `dt`.
float closing(float rate, float dt) { return 1.f - std::exp(-rate * dt); }

float wrapAngle(float radians) { return std::remainder(radians, glm::two_pi<float>()); }

// Closer than this the camera stands on the car and shows no heading of its own.
constexpr float kOwnHeadingDistance = 0.5f;
// A position this close to where the camera put itself is its own.
constexpr float kMovedDistance = 1e-3f;

}  // namespace

void ChaseCamera::setViewMode(ViewMode mode) {
  viewMode_ = mode;
  // A new view starts where it belongs instead of sweeping there.
  placed_ = false;
}

void ChaseCamera::changeView() {
  switch (viewMode_) {
    case ViewMode::Behind: setViewMode(ViewMode::Bonnet); break;
    case ViewMode::Bonnet: setViewMode(ViewMode::Far); break;
    case ViewMode::Far: setViewMode(ViewMode::Behind); break;
  }
}

engine::SceneObject* ChaseCamera::car() { return car_.get(engine()); }

void ChaseCamera::onLateUpdate() {
  if (zoneRule) zoneRule(*this);
  engine::SceneObject* target = car();
  const float dt = engine().time().deltaTime();
  if (target) {
    switch (viewMode_) {
      case ViewMode::Behind:
        if (fieldOfViewRule) fieldOfViewRule(*this);
        placeBehind(target->transform(), followDistance_, followHeight_, dt);
        break;
      case ViewMode::Far:
        placeBehind(target->transform(), followDistance_ * settings.farScale, followHeight_ * settings.farScale, dt);
        break;
      case ViewMode::Bonnet: {
        const engine::Transform& carTransform = target->transform();
        transform().setPositionAndRotation(carTransform.transformPoint(settings.bonnetOffset), carTransform.rotation());
        break;
      }
    }
  }
  fieldOfView_ += (targetFieldOfView_ - fieldOfView_) * closing(settings.fieldOfViewEase, dt);
}

void ChaseCamera::placeBehind(const engine::Transform& car, float distance, float height, float dt) {
  const glm::vec3 carPosition = car.position();
  const glm::vec3 forward = car.forward();
  // Straight up or down the car has no heading: keep the last one.
  const bool hasHeading = forward.x * forward.x + forward.z * forward.z > 1e-4f;
  const float carHeading = hasHeading ? std::atan2(forward.x, forward.z) : heading_;
  const float wantedHeight = carPosition.y + height;
  const glm::vec3 found = transform().position();
  if (placed_ && glm::distance(found, placedAt_) > kMovedDistance) {
    // Moved by someone else: the swing goes on from where the camera is now.
    height_ = found.y;
    const glm::vec2 toCar(carPosition.x - found.x, carPosition.z - found.z);
    if (glm::length(toCar) > kOwnHeadingDistance) heading_ = std::atan2(toCar.x, toCar.y);
  }
  if (!placed_) {
    heading_ = carHeading;
    height_ = wantedHeight;
    placed_ = true;
  } else {
    heading_ = wrapAngle(heading_ + wrapAngle(carHeading - heading_) * closing(settings.headingLag, dt));
    height_ += (wantedHeight - height_) * closing(settings.heightLag, dt);
  }
  const glm::vec3 back(-std::sin(heading_), 0.f, -std::cos(heading_));
  glm::vec3 position = carPosition + back * distance;
  position.y = height_;
  transform().setPosition(position);
  transform().lookAt(carPosition + glm::vec3(0.f, settings.lookHeight, 0.f));
  placedAt_ = transform().position();
}

}  // namespace vehicle
