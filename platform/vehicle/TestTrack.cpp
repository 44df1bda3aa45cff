#include "platform/vehicle/TestTrack.h"

#include <cmath>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace vehicle {
namespace {

constexpr float kThickness = 1.f;
constexpr float kWaypointSpacing = 5.f;
constexpr float kFirstStraight = 150.f;
constexpr float kCurveRadius = 50.f;
constexpr int kCurvePieces = 18;
constexpr float kSecondStraight = 100.f;
constexpr float kRampLength = 20.f;
constexpr float kLandingLength = 150.f;
// Take-off speed the ramp wants: enough to clear the gap, not so much that
// the car lands beyond the braking room of the landing straight.
constexpr float kRampSpeed = 28.f;

// Neighbouring pieces overlap by this much so no seam opens on the outside of a bend.
constexpr float kOverlap = 0.5f;
// The landing straight runs on past the path's end, room to stop.
constexpr float kRunOff = 20.f;

// A box whose top face runs along the segment from `a` to `b`, `width` across.
void addSlab(engine::Scene& scene, const std::string& name, const glm::vec3& a, const glm::vec3& b, float width) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  const glm::vec3 forward = along / length;
  const glm::quat rotation = engine::Transform::lookRotation(forward);
  const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
  engine::SceneObject& slab = scene.createObject(name);
  slab.transform().setPositionAndRotation((a + b) * 0.5f - up * (kThickness * 0.5f), rotation);
  slab.addComponent<physics::BoxCollider>().setSize({width, kThickness, length + kOverlap});
}

}  // namespace

std::vector<TestTrack::Segment> TestTrack::centreLine() {
  std::vector<Segment> line;
  line.push_back({{0.f, 0.f, 0.f}, {0.f, 0.f, kFirstStraight}, true});
  // A right turn: the centre of the circle lies to the right (+X) of the straight's end.
  const glm::vec3 centre(kCurveRadius, 0.f, kFirstStraight);
  for (int i = 0; i < kCurvePieces; ++i) {
    const float a0 = 1.5707963f * static_cast<float>(i) / kCurvePieces;
    const float a1 = 1.5707963f * static_cast<float>(i + 1) / kCurvePieces;
    line.push_back({centre + kCurveRadius * glm::vec3(-std::cos(a0), 0.f, std::sin(a0)),
                    centre + kCurveRadius * glm::vec3(-std::cos(a1), 0.f, std::sin(a1)), true});
  }
  const glm::vec3 curveEnd = line.back().end;
  const glm::vec3 rampStart = curveEnd + glm::vec3(kSecondStraight, 0.f, 0.f);
  const glm::vec3 lip = rampStart + glm::vec3(kRampLength, kRampTop, 0.f);
  const glm::vec3 landing(lip.x + kGapLength, kLandingHeight, lip.z);
  line.push_back({curveEnd, rampStart, true});
  line.push_back({rampStart, lip, true});
  line.push_back({lip, landing, false});
  line.push_back({landing, landing + glm::vec3(kLandingLength, 0.f, 0.f), true});
  return line;
}

glm::vec3 TestTrack::gapCentre() {
  for (const Segment& segment : centreLine())
    if (!segment.road) return (segment.start + segment.end) * 0.5f;
  return glm::vec3(0.f);
}

std::vector<Waypoint> TestTrack::build(engine::Scene& scene) {
  const std::vector<Segment> line = centreLine();
  std::vector<Waypoint> waypoints;
  int index = 0;
  for (const Segment& segment : line) {
    const bool last = &segment == &line.back();
    const glm::vec3 slabEnd = last ? segment.end + glm::normalize(segment.end - segment.start) * kRunOff : segment.end;
    if (segment.road) addSlab(scene, "TestTrack" + std::to_string(index++), segment.start, slabEnd, kWidth);
    const float length = glm::distance(segment.start, segment.end);
    const int steps = std::max(1, static_cast<int>(std::round(length / kWaypointSpacing)));
    const bool towardsGap = segment.end.y > segment.start.y || !segment.road;
    for (int i = 0; i < steps; ++i) {
      Waypoint waypoint;
      waypoint.position = glm::mix(segment.start, segment.end, static_cast<float>(i) / steps);
      if (towardsGap) waypoint.speedLimit = kRampSpeed;
      waypoints.push_back(waypoint);
    }
  }
  waypoints.push_back({line.back().end, 0.f});
  return waypoints;
}

void TestTrack::buildFloor(engine::Scene& scene, float halfSize, float length, float top) {
  int index = 0;
  for (float x = -halfSize; x < halfSize; x += kFloorTile) {
    for (float z = -halfSize; z < length; z += kFloorTile) {
      const float sizeX = std::min(kFloorTile, halfSize - x);
      const float sizeZ = std::min(kFloorTile, length - z);
      engine::SceneObject& tile = scene.createObject("Floor" + std::to_string(index++));
      tile.transform().setPosition({x + sizeX * 0.5f, top - kThickness * 0.5f, z + sizeZ * 0.5f});
      tile.addComponent<physics::BoxCollider>().setSize({sizeX, kThickness, sizeZ});
    }
  }
}

}  // namespace vehicle
