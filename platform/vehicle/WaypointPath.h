#pragma once
// The ordered points a computer driver follows along a track, and the target
// that a driver in chase mode steers for instead. A game can hook the start
// of the scene (to pick the target once the cars exist, for instance).
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/Waypoint.h"
#include "platform/vehicle/WaypointGrid.h"

namespace vehicle {

class WaypointPath : public engine::Component {
 public:
  using StartHook = std::function<void(WaypointPath&)>;

  const std::vector<Waypoint>& waypoints() const { return waypoints_; }
  void setWaypoints(std::vector<Waypoint> waypoints);
  size_t size() const { return waypoints_.size(); }
  const Waypoint& at(size_t index) const { return waypoints_[index]; }
  // A loop leads from the last point back to the first; otherwise the path ends.
  bool loops() const { return loops_; }
  void setLoops(bool loops);
  // The point after `index`, or `index` itself at the end of an open path.
  size_t next(size_t index) const;
  size_t previous(size_t index) const;
  // Distance from the first point to each point along the path.
  float distanceAlong(size_t index) const { return distances_[index]; }
  // The whole path, the closing segment of a loop included.
  float length() const { return length_; }

  // The index of the point nearest to `position`, searching `window` points
  // either side of `around` (all of them when window is 0).
  size_t nearest(const glm::vec3& position, size_t around = 0, size_t window = 0) const;
  // The point `distance` metres along the path from the start (clamped to the ends of an open path).
  glm::vec3 pointAt(float distance) const;
  // The waypoint that begins the segment `distance` metres along the path
  // falls on: the first one before the start, the last one past the end.
  size_t segmentAt(float distance) const;
  // How far along the path the point nearest to `position` on the segments
  // next to waypoint `around` lies.
  float progressNear(const glm::vec3& position, size_t around) const;

  // What a driver in chase mode steers for; empty until someone sets it.
  engine::SceneObject* target() const { return target_.get(); }
  void setTarget(engine::SceneObject* target) { target_.reset(target); }

  // Runs once when the scene starts (the path's start work).
  StartHook startHook;

 protected:
  void onStart() override;

 private:
  struct SegmentHit {
    float progress;  // distance from the start of the path
    float gap;       // from the position to the path
  };
  // The point of segment a -> b nearest to `position`.
  SegmentHit closestOnSegment(const glm::vec3& position, size_t a, size_t b) const;

  std::vector<Waypoint> waypoints_;
  WaypointGrid grid_;  // for searches of the whole path
  std::vector<float> distances_;
  float length_ = 0.f;
  bool loops_ = false;
  engine::Weak<engine::SceneObject> target_;
};

}  // namespace vehicle
