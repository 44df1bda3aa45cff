#include "platform/render/TrackSegmentShape.h"

#include <cmath>

namespace render {

TrackPose TrackSegmentShape::poseAt(float fraction) const {
  const float heading = glm::radians(curveDegrees) * fraction;
  const float distance = length * fraction;
  TrackPose pose;
  if (std::abs(curveDegrees) < 1e-3f) {
    pose.position = {0.f, 0.f, distance};
  } else {
    // An arc of the given length; its centre lies to the right for a right turn.
    const float radius = length / glm::radians(curveDegrees);
    pose.position = {radius * (1.f - std::cos(heading)), 0.f, radius * std::sin(heading)};
  }
  // Turning about Y by a positive angle turns right; rolling about the
  // forward axis by a negative angle lowers the right edge.
  pose.rotation = glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(-glm::radians(bankDegrees), glm::vec3(0, 0, 1));
  return pose;
}

}  // namespace render
