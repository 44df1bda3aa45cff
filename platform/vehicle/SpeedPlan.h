#pragma once
// The speed a computer driver aims for at each waypoint: no more than the
// path's own limit, than the curve allows with the car's grip, or than is
// safe before a steep drop; and low enough earlier on that the car can brake
// down to every later limit in time.
#include <vector>

#include "platform/vehicle/Waypoint.h"

namespace vehicle {

struct SpeedPlanLimits {
  float topSpeed = 60.f;     // m/s
  float lateralAccel = 9.f;  // m/s^2 the driver dares in a curve
  float braking = 7.f;       // m/s^2 the driver plans its braking with
  float dropSlope = 0.6f;    // metres down per metre on that count as a drop
  float dropHeight = 1.5f;   // and at least this much
  float dropSpeed = 14.f;    // m/s at the edge of a drop
};

class SpeedPlan {
 public:
  static std::vector<float> plan(const std::vector<Waypoint>& waypoints, bool loops, const SpeedPlanLimits& limits);
  // Radius in metres of the horizontal circle through three points (infinity when they are in line).
  static float turnRadius(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
};

}  // namespace vehicle
