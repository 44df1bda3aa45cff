/*
 * Turns a gravity reading, or keys while there is none, into a smoothed steering value that stays
 * within -1..1.
 */
#include "platform/input/Tilt.h"

#include <algorithm>
#include <cmath>

namespace input {
namespace {

float clampUnit(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

}  // namespace

void Tilt::setReading(float gravityAcross) {
  reading_ = clampUnit(gravityAcross);
  hasReading_ = true;
}

void Tilt::setSensitivity(float sensitivity) {
  sensitivity_ =
      std::isfinite(sensitivity) ? std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity) : kDefaultSensitivity;
}

float Tilt::target(float keySteer) const {
  if (!hasReading_) return clampUnit(keySteer);
  return clampUnit((reading_ - centre_) * sensitivity_);
}

void Tilt::update(float keySteer, float realDeltaSeconds) {
  const float dt = std::isfinite(realDeltaSeconds) ? std::max(0.f, realDeltaSeconds) : 0.f;
  // Exponential, so the result does not depend on how time is cut into frames: two steps of 0.05 s
  // cover the same 63% as one of 0.1 s.
  const float follow = 1.f - std::exp(-dt / kSmoothingSeconds);
  value_ += (target(keySteer) - value_) * follow;
}

}  // namespace input
