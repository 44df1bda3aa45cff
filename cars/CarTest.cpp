/*
 * Drives a car through four simulated runs and turns the motion of its body into times, distances
 * and g values. Each measurement builds its own Run, a new world with a floor and one car, then
 * steps the physics and samples speed or position along the way. The results gather in one
 * CarMeasurements that must start zeroed. The table printer measures both car lists, derives bars
 * from the player cars alone and writes one row per car.
 */
#include "cars/CarTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <numeric>
#include <string>
#include <vector>

#include "cars/CarCatalog.h"
#include "cars/GarageBars.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/Pursuit.h"
#include "platform/vehicle/TestTrack.h"

namespace cars {

using vehicle::CarTuning;
using vehicle::TestTrack;
using vehicle::CarBuilder;
using vehicle::ProvingGround;
using vehicle::VehicleController;
using vehicle::pursuitWheelAngle;

namespace {

constexpr float kGravity = 9.81f;
// Has to equal the step ProvingGround takes, since step() passes only a count; 50 steps of 0.02 s
// make one second.
constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;
constexpr float kHundred = 100.f;  // km/h
// The straight is long enough for the fastest car to stop gaining speed.
constexpr float kStraightLength = 4000.f;
constexpr float kStraightHalfWidth = 20.f;
constexpr float kCircleRadius = 40.f;
constexpr float kDropHeight = 2.f;

// A fresh world with a floor and one car on it, settled on its wheels.
class Run {
 public:
  Run(const CarTuning& spec, float floorHalfSize, float floorLength, const glm::vec3& start)
      : ground_([&](engine::Scene& scene) {
          TestTrack::buildFloor(scene, floorHalfSize, floorLength);
          engine::SceneObject& car = scene.createObject("Car");
          car.transform().setPosition(start);
          car_ = &CarBuilder::build(car, spec);
        }) {}

  VehicleController& car() { return *car_; }
  physics::Rigidbody& body() { return *car_->rigidbody(); }
  void step(int steps = 1) { ground_.step(steps); }
  void settle() { step(kStepsPerSecond); }

 private:
  // Declared before ground_ because the lambda given to ground_ sets it; declared after, the
  // nullptr initializer would run later and erase the pointer.
  VehicleController* car_ = nullptr;
  ProvingGround ground_;
};

// Angle 0 is (-40, 0, 0) and growing angles lead off towards +z, the direction in which the
// straight runs are driven too.
glm::vec3 onCircle(float angle) { return kCircleRadius * glm::vec3(-std::cos(angle), 0.f, std::sin(angle)); }

// The wheel to steer for a point on the circle a little ahead of the car.
float circleSteering(VehicleController& car) {
  // The aim point lies 12 m along the arc, 12 / 40 = 0.3 rad ahead. It is taken relative to the
  // rear axle and turned into the car's own frame, and the resulting wheel angle is divided by the
  // lock to give a share of full steering.
  const physics::Rigidbody& body = *car.rigidbody();
  const glm::vec3 position = body.position();
  const float angle = std::atan2(position.z, -position.x);
  const glm::vec3 aim = onCircle(angle + 12.f / kCircleRadius);
  const glm::quat rotation = body.rotation();
  const glm::vec3 rearAxle = position + rotation * glm::vec3(0.f, 0.f, car.spec().wheelRearZ);
  return pursuitWheelAngle(glm::inverse(rotation) * (aim - rearAxle), car.wheelBase()) / car.steeringLock();
}

std::string fixed(float value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void CarTest::measureAcceleration(const CarTuning& spec, CarMeasurements& out) {
  Run run(spec, kStraightHalfWidth, kStraightLength, {0.f, 1.2f, 10.f});
  run.settle();
  run.car().setThrottle(1.f);
  std::deque<float> lastSeconds;  // speeds over the last three seconds
  float top = 0.f;
  for (int taken = 1; taken <= 150 * kStepsPerSecond; ++taken) {
    run.step();
    const float speed = run.car().speedKmh();
    top = std::max(top, speed);
    // Only the first crossing counts, as 0 means not reached yet; step 212 gives 212 * 0.02 = 4.24
    // s.
    if (out.zeroToFifty == 0.f && speed >= kHundred / 2.f) out.zeroToFifty = taken * kStep;
    if (out.zeroToHundred == 0.f && speed >= kHundred) out.zeroToHundred = taken * kStep;
    lastSeconds.push_back(speed);
    // Keeps 150 samples, so the run ends once the newest speed is less than 0.3 km/h above the
    // oldest. A car that never moves also stops here, with both times left at 0.
    if (lastSeconds.size() > 3 * kStepsPerSecond) lastSeconds.pop_front();
    const bool levelledOff =
        lastSeconds.size() == 3 * kStepsPerSecond && lastSeconds.back() - lastSeconds.front() < 0.3f;
    if (levelledOff || run.body().position().z > kStraightLength - 100.f) break;
  }
  out.topSpeed = top;
}

void CarTest::measureBraking(const CarTuning& spec, CarMeasurements& out) {
  Run run(spec, kStraightHalfWidth, kStraightLength, {0.f, 1.2f, 10.f});
  run.settle();
  run.car().setThrottle(1.f);
  // Gives up after 60 s, so a car too slow for 100 km/h brakes from whatever speed it has.
  for (int i = 0; i < 60 * kStepsPerSecond && run.car().speedKmh() < kHundred; ++i) run.step();
  const glm::vec3 from = run.body().position();
  run.car().setThrottle(0.f);
  run.car().setBrake(1.f);
  // Until nearly stopped: a brake held at a standstill would start reversing.
  for (int i = 0; i < 30 * kStepsPerSecond && run.car().forwardSpeed() > 0.2f; ++i) run.step();
  glm::vec3 travelled = run.body().position() - from;
  travelled.y = 0.f;
  out.brakingDistance = glm::length(travelled);
}

void CarTest::measureGrip(const CarTuning& spec, CarMeasurements& out) {
  constexpr float kFloorHalf = 120.f;
  Run run(spec, kFloorHalf, kFloorHalf, onCircle(0.f) + glm::vec3(0.f, 1.2f, 0.f));
  run.settle();
  std::deque<float> window;  // lateral acceleration over the last second
  float best = 0.f;
  for (int taken = 0; taken < 180 * kStepsPerSecond; ++taken) {
    // The target speed creeps up from 6 by 0.25 per second: after 20 s it is 11 m/s, which needs
    // 11 * 11 / 40 = about 3 m/s² of lateral acceleration.
    const float wanted = 6.f + 0.25f * taken * kStep;
    const float speed = run.car().forwardSpeed();
    run.car().setThrottle(std::clamp((wanted - speed) * 0.5f + 0.2f, 0.f, 1.f));
    run.car().setSteering(circleSteering(run.car()));
    run.step();
    glm::vec3 position = run.body().position();
    position.y = 0.f;
    const float offLine = std::abs(glm::length(position) - kCircleRadius);
    if (offLine > 4.f) break;
    glm::vec3 velocity = run.body().velocity();
    velocity.y = 0.f;
    // Speed times yaw rate is the lateral acceleration of a steady turn: 16 m/s at 0.4 rad/s gives
    // 6.4 m/s², or 0.65 g.
    window.push_back(glm::length(velocity) * std::abs(run.body().angularVelocity().y));
    if (window.size() > kStepsPerSecond) window.pop_front();
    // Needs a full second of samples and a car within 1.5 m of the line, so a brief spike or a car
    // already running wide doesn't count.
    if (window.size() == kStepsPerSecond && offLine < 1.5f)
      best = std::max(best, std::accumulate(window.begin(), window.end(), 0.f) / window.size());
  }
  out.lateralGrip = best / kGravity;
}

void CarTest::measureLanding(const CarTuning& spec, CarMeasurements& out) {
  // The wheels hang their full suspension length below the mounts.
  const float wheelsBelowOrigin = -spec.wheelMountY + spec.suspensionRest + spec.wheelRadius;
  // Puts the lowest point of the tyres 2 m up. There is no settle() here, as the fall itself is
  // measured.
  Run run(spec, 20.f, 20.f, {0.f, kDropHeight + wheelsBelowOrigin, 0.f});
  float previous = 0.f;
  float peak = 0.f;
  for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
    run.step();
    const float vertical = run.body().velocity().y;
    // Falling makes the difference negative, so only upward jolts raise the peak: from -5 to -4
    // m/s in one step is 1 / 0.02 = 50 m/s², about 5.1 g.
    peak = std::max(peak, (vertical - previous) / kStep);
    previous = vertical;
  }
  out.landingPeak = peak / kGravity;
}

CarMeasurements CarTest::measure(const CarTuning& spec) {
  CarMeasurements out;
  out.name = spec.name;
  measureAcceleration(spec, out);
  measureBraking(spec, out);
  measureGrip(spec, out);
  measureLanding(spec, out);
  return out;
}

int runCarTest(std::ostream& out) {
  std::vector<CarMeasurements> players;
  for (const CarTuning& spec : CarCatalog::playerCars()) players.push_back(CarTest::measure(spec));
  std::vector<CarMeasurements> opponents;
  for (const CarTuning& spec : CarCatalog::opponentCars()) opponents.push_back(CarTest::measure(spec));
  const std::vector<GarageBars> bars = GarageBars::derive(players);

  out << "car             0-50 km/h  0-100 km/h  top km/h  brake 100-0  lateral  landing   power  susp.  grip  "
         "torque\n";
  const auto row = [&](const CarMeasurements& m, const GarageBars* bar) {
    std::string name = m.name;
    name.resize(14, ' ');
    const auto seconds = [](float time) { return time > 0.f ? fixed(time, 2) + " s" : std::string("never"); };
    out << name << padded(seconds(m.zeroToFifty), 10) << padded(seconds(m.zeroToHundred), 12)
        << padded(fixed(m.topSpeed, 1), 10) << padded(fixed(m.brakingDistance, 1) + " m", 13)
        << padded(fixed(m.lateralGrip, 2) + " g", 9) << padded(fixed(m.landingPeak, 1) + " g", 9);
    if (bar)
      out << padded(fixed(bar->power, 2), 8) << padded(fixed(bar->suspension, 2), 7) << padded(fixed(bar->grip, 2), 6)
          << padded(fixed(bar->torque, 2), 8);
    out << "\n";
  };
  for (size_t i = 0; i < players.size(); ++i) row(players[i], &bars[i]);
  for (const CarMeasurements& m : opponents) row(m, nullptr);
  return 0;
}

}  // namespace cars
