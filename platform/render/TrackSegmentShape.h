#pragma once
// The shape of one piece of road: a straight or curved strip with kerbs and
// edge rails. Its centre line starts at the origin heading along +Z; the pose
// along it is what the track builder chains pieces and waypoints with, so the
// mesh and the track share one definition.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace render {

struct TrackPose {
  glm::vec3 position{0.f};
  // Forward is the road's direction, up the road surface's normal.
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct TrackSegmentShape {
  float width = 8.f;           // drivable surface between the kerbs
  float length = 20.f;         // along the centre line
  float curveDegrees = 0.f;    // total turn; positive turns right
  float bankDegrees = 0.f;     // roll about the road's direction; positive lowers the right edge
  float thickness = 0.6f;      // of the slab under the road
  float kerbWidth = 0.6f;
  float kerbHeight = 0.08f;
  float stripeLength = 1.5f;   // of one kerb stripe
  float railHeight = 0.7f;
  float railThickness = 0.25f;

  // Centre line pose at a fraction of the length (0 start, 1 end).
  TrackPose poseAt(float fraction) const;
  // Half the width of the whole piece, rails included.
  float outerHalfWidth() const { return width * 0.5f + kerbWidth + railThickness; }
};

}  // namespace render
