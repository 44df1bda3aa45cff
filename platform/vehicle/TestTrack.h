#pragma once
// A small track built in code for tests, the car measurements and the
// benchmark: a straight, a 90 degree right curve, a straight, a ramp, a 10 m
// gap and a long landing straight, all static boxes 12 m wide with their tops
// at the heights below. Also a flat floor, tiled so no piece is large enough
// for the wheel rays to miss it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "platform/engine/Scene.h"
#include "platform/vehicle/Waypoint.h"

namespace vehicle {

class TestTrack {
 public:
  static constexpr float kWidth = 12.f;
  static constexpr float kGapLength = 10.f;
  static constexpr float kRampTop = 2.5f;       // the ramp's lip, above the road at 0
  static constexpr float kLandingHeight = 1.f;  // the road after the gap
  static constexpr float kFloorTile = 200.f;

  // One piece of the centre line: where it starts, which way and how it rises.
  struct Segment {
    glm::vec3 start;
    glm::vec3 end;
    bool road;  // false over the gap
  };

  // Builds the track's boxes in the scene and returns its centre line as
  // waypoints about every 5 m, with the limits the track itself sets (the
  // path ends at rest at the far end of the landing straight).
  static std::vector<Waypoint> build(engine::Scene& scene);
  static std::vector<Segment> centreLine();

  // Where a car starts: on the first straight, facing along it.
  static glm::vec3 startPosition() { return {0.f, 1.2f, 8.f}; }
  static glm::quat startRotation() { return glm::quat(1.f, 0.f, 0.f, 0.f); }
  // The middle of the gap, on the road's height.
  static glm::vec3 gapCentre();

  // A flat floor with its top at `top`, from -halfSize to +halfSize on X and
  // from -halfSize to +length on Z, tiled.
  static void buildFloor(engine::Scene& scene, float halfSize, float length, float top = 0.f);
};

}  // namespace vehicle
