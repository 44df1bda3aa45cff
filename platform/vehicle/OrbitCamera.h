#pragma once
// A camera that circles the player's car (the active object tagged "Player")
// at a distance, turned by a yaw and a pitch. Each frame, in its late
// per-frame work and only while it has a car: the orbit hook runs (a game
// turns the angles there, from a drag for instance), then the pitch is held
// within its limits and the camera placed.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/vehicle/PlayerCar.h"

namespace vehicle {

class OrbitCamera : public engine::Component {
 public:
  using Hook = std::function<void(OrbitCamera&)>;

  // Degrees: yaw about the world's up (0 looks along +Z), pitch down onto the car.
  float yaw() const { return yaw_; }
  void setYaw(float degrees) { yaw_ = degrees; }
  float pitch() const { return pitch_; }
  void setPitch(float degrees) { pitch_ = degrees; }
  float minPitch() const { return minPitch_; }
  float maxPitch() const { return maxPitch_; }
  void setPitchLimits(float minDegrees, float maxDegrees);
  float distance() const { return distance_; }
  void setDistance(float metres) { distance_ = metres; }
  // Degrees per unit of whatever turns the camera (a drag: per pixel and per 0.02 s step).
  float horizontalSpeed() const { return horizontalSpeed_; }
  void setHorizontalSpeed(float speed) { horizontalSpeed_ = speed; }
  float verticalSpeed() const { return verticalSpeed_; }
  void setVerticalSpeed(float speed) { verticalSpeed_ = speed; }
  // The camera circles this point above the car's origin.
  float lookHeight() const { return lookHeight_; }
  void setLookHeight(float metres) { lookHeight_ = metres; }

  engine::SceneObject* car();

  Hook orbitRule;

 protected:
  void onLateUpdate() override;

 private:
  PlayerCar car_;
  float yaw_ = 0.f;
  float pitch_ = 20.f;
  float minPitch_ = -10.f;
  float maxPitch_ = 80.f;
  float distance_ = 8.f;
  float horizontalSpeed_ = 12.f;
  float verticalSpeed_ = 12.f;
  float lookHeight_ = 0.8f;
};

}  // namespace vehicle
