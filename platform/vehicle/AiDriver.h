#pragma once
// A computer driver for the VehicleController on its object. It follows a
// WaypointPath: it steers for its current waypoint (or for a point further
// along the path when that one is closer than its speed needs) and moves on
// to the next once it is inside the pass radius or past the waypoint. It
// drives at a speed planned per waypoint from the path's limits, its
// curvature and any drop ahead, braking in time for each.
//
// In chase mode it steers for the path's target instead, as long as the
// straight line to it stays on the path, and keeps a gap behind it; without
// a target (or when the target is its own car) it follows the waypoints.
//
// When the car is stuck or upside down on the road, or has fallen off it,
// the driver puts it back onto the path some way behind and starts again
// from there; it also picks up the path again after something else moved
// the car (a respawn). A game that catches falls itself (fall zones under
// its track) switches the fall part off: a car dropping below the road is
// then neither stuck nor fallen for the driver, which waits for it to be
// put back.
//
// Per frame the radius rule hook runs, where a game can set the pass radius.
// The driving itself runs in every fixed step.
#include <cstddef>
#include <functional>

#include <glm/glm.hpp>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/SpeedPlan.h"

namespace vehicle {

class VehicleController;
class WaypointPath;

class AiDriver : public engine::Component {
 public:
  enum class Mode { FollowWaypoints, ChaseTarget };
  using Hook = std::function<void(AiDriver&)>;

  static constexpr float kDefaultPassRadius = 10.f;

  struct Settings {
    float lookAheadMin = 7.f;          // metres: never steer for a closer point
    float lookAheadTime = 0.55f;       // seconds of travel the driver looks ahead
    float cornering = 0.55f;           // share of the tyres' friction it dares in curves
    float brakingShare = 0.55f;        // share of the brakes it plans with
    float topSpeed = 55.f;             // m/s
    float stuckSeconds = 3.f;          // barely moving this long while it wants to go
    float flippedSeconds = 1.5f;       // on its side or roof this long
    float fallDepth = 12.f;            // this far below the path counts as fallen off
    bool recoverFalls = true;          // false: falls are the game's to catch
    float offRoadDepth = 3.f;          // this far below the path the car is off the road, not stuck on it
    float resetBacktrack = 60.f;       // a reset puts the car this far back along the path
    float lostDistance = 40.f;         // further than this from its waypoint: find the path again
    float chaseGap = 12.f;             // metres it keeps behind a chased target
    float chaseSightDeviation = 2.5f;  // the line to the target may stray this far from the path
    float chaseSightRange = 45.f;      // and be at most this long
  };

  WaypointPath* path() const { return path_.get(); }
  // The driver starts from the waypoint nearest to the car.
  void setPath(WaypointPath* path);
  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  float passRadius() const { return passRadius_; }
  void setPassRadius(float metres) { passRadius_ = metres; }

  size_t currentWaypoint() const { return current_; }
  // The car has reached the end of an open path and is stopping there.
  bool finished() const { return finished_; }
  // How often the driver has put the car back onto the path.
  int recoveries() const { return recoveries_; }
  // The speed it aims for now, m/s.
  float targetSpeed() const { return targetSpeed_; }

  Settings settings;
  Hook radiusRule;  // every frame

 protected:
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void plan();
  void pickUpPath(const glm::vec3& position);
  void advance(const glm::vec3& position);
  // `nearest` is the waypoint nearest the car around the current one.
  bool needsRecovery(const glm::vec3& position, size_t nearest, const glm::vec3& up, float speed, float step);
  void recover(const glm::vec3& position, size_t nearest);
  // The point on the path to steer for, from the car's progress along it.
  glm::vec3 followAim(float progress, float speed) const;
  // The chased target as the point to steer for, while the line to it stays
  // on the path; `speedCap` keeps the gap behind it. False: follow the path.
  bool chaseAim(const glm::vec3& position, float progress, float step, glm::vec3& aim, float& speedCap);
  float plannedSpeedAt(float progress) const;
  void drive(VehicleController& car, const glm::vec3& aim, float speed);

  engine::Weak<WaypointPath> path_;
  engine::Neighbour<VehicleController> car_;
  Mode mode_ = Mode::FollowWaypoints;
  float passRadius_ = kDefaultPassRadius;
  std::vector<float> plannedSpeeds_;
  size_t current_ = 0;
  bool onPath_ = false;
  bool finished_ = false;
  int recoveries_ = 0;
  float targetSpeed_ = 0.f;
  float stuckTime_ = 0.f;
  float flippedTime_ = 0.f;
  // The chased target between steps, for its speed along the path.
  size_t targetWaypoint_ = 0;
  float targetProgress_ = 0.f;
  bool targetSeen_ = false;
  float targetSpeedAlong_ = 0.f;
};

}  // namespace vehicle
