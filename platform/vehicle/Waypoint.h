#pragma once
// One point of a computer driver's path.
#include <glm/glm.hpp>

#include <limits>

namespace vehicle {

struct Waypoint {
  glm::vec3 position{0.f};
  // The most the track allows on the way to this point, in m/s (gaps set a
  // floor elsewhere: a driver never goes slower than the path asks unless the
  // curvature or a drop says so). Infinity: no limit of its own.
  float speedLimit = std::numeric_limits<float>::infinity();
};

}  // namespace vehicle
