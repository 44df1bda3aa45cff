#include "platform/vehicle/AiDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Pursuit.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"

namespace vehicle {
namespace {

constexpr float kGravity = 9.81f;
// The path is searched this many waypoints either side of the current one.
constexpr size_t kSearchWindow = 12;
// Below this speed (m/s) the car counts as not moving.
constexpr float kStuckSpeed = 1.f;
// The car's up pointing less upwards than this counts as on its side or roof.
constexpr float kFlippedUp = 0.3f;
// A reset on an open path puts the car at least this far along it.
constexpr float kResetClearOfStart = 6.f;
// A reset puts the car this high above the path.
constexpr float kResetHeight = 1.2f;

}  // namespace

void AiDriver::setPath(WaypointPath* path) {
  path_.reset(path);
  onPath_ = false;
  finished_ = false;
  plannedSpeeds_.clear();
}

void AiDriver::onStart() { plan(); }

void AiDriver::onUpdate() {
  if (radiusRule) radiusRule(*this);
}

void AiDriver::plan() {
  const WaypointPath* route = path();
  VehicleController* car = object().getComponent<VehicleController>();
  if (!route || !car) return;
  const CarTuning& spec = car->spec();
  SpeedPlanLimits limits;
  limits.topSpeed = settings.topSpeed;
  limits.lateralAccel = settings.cornering * spec.grip * kGravity;
  limits.braking = settings.brakingShare * spec.brakeForce / spec.mass;
  plannedSpeeds_ = SpeedPlan::plan(route->waypoints(), route->loops(), limits);
}

float AiDriver::plannedSpeedAt(float progress) const {
  const WaypointPath& route = *path();
  // The segment the progress falls on; its planned speeds blend along it.
  const size_t a = route.segmentAt(progress);
  const size_t b = route.next(a);
  if (b == a) return plannedSpeeds_[a];
  const float start = route.distanceAlong(a);
  const float end = b == 0 ? route.length() : route.distanceAlong(b);
  const float t = end > start ? std::clamp((progress - start) / (end - start), 0.f, 1.f) : 0.f;
  return plannedSpeeds_[a] + (plannedSpeeds_[b] - plannedSpeeds_[a]) * t;
}

void AiDriver::pickUpPath(const glm::vec3& position) {
  const WaypointPath& route = *path();
  const size_t nearest = route.nearest(position);
  // Head for the point after the nearest one unless the car has not reached it yet.
  const size_t after = route.next(nearest);
  const glm::vec3 along = route.at(after).position - route.at(nearest).position;
  const bool reached = after != nearest && glm::dot(position - route.at(nearest).position, along) > 0.f;
  current_ = reached ? after : nearest;
  onPath_ = true;
  finished_ = false;
}

void AiDriver::advance(const glm::vec3& position) {
  const WaypointPath& route = *path();
  for (size_t guard = 0; guard < route.size(); ++guard) {
    const glm::vec3 point = route.at(current_).position;
    const size_t after = route.next(current_);
    const bool inside = glm::distance(position, point) < passRadius_;
    // A car that misses the radius but has gone by the waypoint moves on too.
    const glm::vec3 towards = point - route.at(route.previous(current_)).position;
    const bool passed = current_ != route.previous(current_) && glm::dot(position - point, towards) > 0.f;
    if (!inside && !passed) return;
    if (after == current_) {
      finished_ = finished_ || inside;
      return;
    }
    current_ = after;
  }
}

bool AiDriver::needsRecovery(const glm::vec3& position, size_t nearest, const glm::vec3& up, float speed,
                             float step) {
  if (finished_) return false;
  const float below = path()->at(nearest).position.y - position.y;
  if (settings.recoverFalls && below > settings.fallDepth) return true;
  if (below > settings.offRoadDepth) {
    // Dropping off the road: a fall, however it tumbles, not a car stuck on the road.
    flippedTime_ = 0.f;
    stuckTime_ = 0.f;
    return false;
  }
  flippedTime_ = up.y < kFlippedUp ? flippedTime_ + step : 0.f;
  stuckTime_ = speed < kStuckSpeed && targetSpeed_ > 2.f * kStuckSpeed ? stuckTime_ + step : 0.f;
  return flippedTime_ > settings.flippedSeconds || stuckTime_ > settings.stuckSeconds;
}

void AiDriver::recover(const glm::vec3& position, size_t nearest) {
  const WaypointPath& route = *path();
  const float progress = route.progressNear(position, nearest);
  // On an open path the whole car must stand on the road, clear of where it begins.
  const float back = route.loops() ? progress - settings.resetBacktrack
                                   : std::max(kResetClearOfStart, progress - settings.resetBacktrack);
  const glm::vec3 place = route.pointAt(back);
  glm::vec3 heading = route.pointAt(back + 5.f) - place;
  heading.y = 0.f;
  if (glm::dot(heading, heading) < 1e-6f) heading = glm::vec3(0.f, 0.f, 1.f);
  object().getComponent<VehicleController>()->placeAt(place + glm::vec3(0.f, kResetHeight, 0.f),
                                                      engine::Transform::lookRotation(heading));
  ++recoveries_;
  stuckTime_ = 0.f;
  flippedTime_ = 0.f;
  pickUpPath(place);
}

glm::vec3 AiDriver::followAim(float progress, float speed) const {
  const WaypointPath& route = *path();
  float ahead = route.distanceAlong(current_) - progress;
  if (route.loops() && ahead < -0.5f * route.length()) ahead += route.length();
  const float lookAhead = std::max(settings.lookAheadMin, speed * settings.lookAheadTime);
  return route.pointAt(progress + std::max(ahead, lookAhead));
}

bool AiDriver::chaseAim(const glm::vec3& position, float progress, float step, glm::vec3& aim, float& speedCap) {
  const WaypointPath& route = *path();
  const engine::SceneObject* target = route.target();
  if (!target || target == &object() || !target->activeInHierarchy()) {
    targetSeen_ = false;
    return false;
  }
  const glm::vec3 targetPosition = target->transform().position();
  targetWaypoint_ =
      route.nearest(targetPosition, targetSeen_ ? targetWaypoint_ : current_, targetSeen_ ? kSearchWindow : 0);
  const float targetProgress = route.progressNear(targetPosition, targetWaypoint_);
  if (targetSeen_) targetSpeedAlong_ = (targetProgress - targetProgress_) / step;
  targetProgress_ = targetProgress;
  targetSeen_ = true;

  const float gap = targetProgress - progress;
  if (gap <= 0.f) return false;  // it is behind: nothing ahead to chase
  speedCap = std::max(0.f, targetSpeedAlong_ + 0.5f * (gap - settings.chaseGap));
  // Straight at the target only while that line stays on the path.
  if (glm::distance(position, targetPosition) > settings.chaseSightRange) return false;
  const glm::vec3 line = targetPosition - position;
  const float lineLength2 = std::max(glm::dot(line, line), 1e-6f);
  for (size_t i = current_; route.distanceAlong(i) <= targetProgress; i = route.next(i)) {
    const glm::vec3 point = route.at(i).position;
    const float t = std::clamp(glm::dot(point - position, line) / lineLength2, 0.f, 1.f);
    if (glm::distance(point, position + line * t) > settings.chaseSightDeviation) return false;
    // The end of an open path, or a loop's seam.
    if (route.next(i) <= i) break;
  }
  aim = targetPosition;
  return true;
}

void AiDriver::drive(VehicleController& car, const glm::vec3& aim, float speed) {
  const physics::Rigidbody& body = *car.rigidbody();
  const glm::quat rotation = body.rotation();
  // Steering is measured from the rear axle, where a car turns about.
  const glm::vec3 rearAxle = body.position() + rotation * glm::vec3(0.f, 0.f, car.spec().wheelRearZ);
  const glm::vec3 local = glm::inverse(rotation) * (aim - rearAxle);
  const float wheelAngle = pursuitWheelAngle(local, car.wheelBase());
  car.setSteering(wheelAngle / car.steeringLock());
  car.setHandbrake(false);

  const float error = targetSpeed_ - speed;
  if (error >= 0.f) {
    car.setBrake(0.f);
    car.setThrottle(std::clamp(0.25f + error * 0.5f, 0.f, 1.f));
  } else if (error > -1.5f) {
    car.setBrake(0.f);
    car.setThrottle(0.f);
  } else {
    car.setThrottle(0.f);
    car.setBrake(speed > 0.5f ? std::clamp(-error / 4.f, 0.f, 1.f) : 0.f);
  }
}

void AiDriver::onPhysicsStep() {
  VehicleController* car = car_.on(object());
  WaypointPath* route = path();
  physics::Rigidbody* body = car ? car->rigidbody() : nullptr;
  if (!car || !body || !route || route->size() == 0) return;
  if (body->isKinematic()) return;  // held by someone else (a respawn under way)
  if (plannedSpeeds_.size() != route->size()) plan();

  const float step = engine().time().fixedDeltaTime();
  const glm::vec3 position = body->position();
  if (!onPath_ || glm::distance(position, route->at(current_).position) > settings.lostDistance + passRadius_)
    pickUpPath(position);
  const float speed = car->forwardSpeed();
  const glm::vec3 up = body->rotation() * glm::vec3(0.f, 1.f, 0.f);
  // The search around the current waypoint is asked again only once the car has passed it.
  size_t nearest = route->nearest(position, current_, kSearchWindow);
  if (needsRecovery(position, nearest, up, std::abs(speed), step)) {
    recover(position, nearest);
    return;
  }
  const size_t passed = current_;
  advance(position);
  if (current_ != passed) nearest = route->nearest(position, current_, kSearchWindow);

  const float progress = route->progressNear(position, nearest);
  targetSpeed_ = finished_ ? 0.f : plannedSpeedAt(progress);
  glm::vec3 aim(0.f);
  float chaseCap = targetSpeed_;
  const bool chasing = mode_ == Mode::ChaseTarget && chaseAim(position, progress, step, aim, chaseCap);
  if (mode_ == Mode::ChaseTarget) targetSpeed_ = std::min(targetSpeed_, chaseCap);
  if (!chasing) aim = followAim(progress, speed);
  drive(*car, aim, speed);
}

}  // namespace vehicle
