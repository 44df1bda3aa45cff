#pragma once
// Steering for a point ahead, the way a driver looks down the road: the
// wheel angle of the arc through the car's rear axle and that point.
#include <glm/glm.hpp>

namespace vehicle {

// `local` is the point in the car's own frame (X right, Z forward); the result
// is in radians, positive to the right. A point behind the car gets a full
// turn (a right angle) towards its side.
float pursuitWheelAngle(const glm::vec3& local, float wheelBase);

}  // namespace vehicle
