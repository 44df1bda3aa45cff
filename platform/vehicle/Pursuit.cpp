/*
 * Finds the wheel angle from the point's horizontal offset alone; its height is ignored.
 */
#include "platform/vehicle/Pursuit.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace vehicle {

float pursuitWheelAngle(const glm::vec3& local, float wheelBase) {
  const float reach = std::sqrt(local.x * local.x + local.z * local.z);
  if (reach < 1e-3f) return 0.f;
  if (local.z <= 0.f) return local.x >= 0.f ? glm::half_pi<float>() : -glm::half_pi<float>();
  const float bearing = std::atan2(local.x, local.z);
  // Wheel base 2.5, point at x 3, z 4: reach 5, sine 0.6, so atan(0.6), about 0.54 rad.
  return std::atan(2.f * wheelBase * std::sin(bearing) / reach);
}

}  // namespace vehicle
