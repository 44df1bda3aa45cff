#pragma once
// A car on four ray-cast wheels (Bullet's btRaycastVehicle) on the Rigidbody
// of its object, which takes its mass and centre of mass from the car's spec.
// Drivers (the player's controls, a computer driver) set the
// inputs; every fixed step the controller turns them into engine force,
// brakes and steering, then runs the after-drive hook, where a game can
// change the inputs for the steps that follow (a boost, for instance).
//
// It adds, as forces over each step, what a ray-cast car lacks: air drag and
// downforce, anti-roll bars that keep the body flat in curves, and, while no
// wheel touches the ground and the body is well clear of it, a levelling
// torque so jumps end on the wheels.
// Its wheel rays pass through trigger volumes, so a checkpoint over the road
// does not lift the car off it.
//
// Nitro: a gauge 0..100 that a boost drains at the consumption rate and that
// refills by itself once the regeneration timer has run past a short delay.
// The boost input multiplies the drive while nitro is enabled, the gauge is
// above 5 and the throttle at least 0.5.
#include <array>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/CarTuning.h"
#include "platform/vehicle/CarWheels.h"

class btRaycastVehicle;

namespace physics {
class PhysicsWorld;
class Rigidbody;
}  // namespace physics

namespace vehicle {

class GroundRaycaster;

class VehicleController : public engine::Component {
 public:
  using Hook = std::function<void(VehicleController&)>;

  static constexpr int kWheelCount = CarWheels::kCount;  // front left, front right, rear left, rear right
  // The gauge at or below which a boost has run dry.
  static constexpr float kNitroReserve = 5.f;
  static constexpr float kNitroFull = 100.f;
  // The gauge starts refilling this long after the last consumption, at this rate.
  static constexpr float kNitroRegenDelay = 2.f;
  static constexpr float kNitroRegenRate = 20.f;
  // The manual reset acts only below this speed (km/h).
  static constexpr float kResetSpeedLimit = 5.f;
  static constexpr float kResetLift = 3.f;

  explicit VehicleController(CarTuning spec = {});
  ~VehicleController() override;

  const CarTuning& spec() const { return spec_; }

  // Driver inputs, clamped to their ranges.
  float throttle() const { return throttle_; }  // 0..1
  void setThrottle(float amount);
  float brake() const { return brake_; }  // 0..1; held at a standstill it reverses
  void setBrake(float amount);
  float steering() const { return steering_; }  // -1 full left .. 1 full right, of the current lock
  void setSteering(float amount);
  bool handbrake() const { return handbrake_; }
  void setHandbrake(bool on) { handbrake_ = on; }
  // The drive multiplier of a boost; 1 is none.
  float boost() const { return boost_; }
  void setBoost(float multiplier) { boost_ = multiplier; }
  // What the drive is multiplied by now: the boost input while it may act, else 1.
  float driveMultiplier() const;

  // Nitro
  bool nitroEnabled() const { return nitroEnabled_; }
  void setNitroEnabled(bool enabled) { nitroEnabled_ = enabled; }
  float nitroGauge() const { return nitroGauge_; }
  void setNitroGauge(float gauge);
  float nitroConsumption() const { return nitroConsumption_; }  // gauge units per second
  void setNitroConsumption(float perSecond) { nitroConsumption_ = perSecond; }
  // Seconds since the gauge was last drained.
  float nitroRegenTimer() const { return nitroRegenTimer_; }
  void restartNitroRegen() { nitroRegenTimer_ = 0.f; }

  enum class NitroStep { Idle, Draining, Spent };
  // One step of a boost on demand: with nitro enabled, a raised boost input
  // (above 1.5) drains the gauge by the consumption over the current step's
  // duration and restarts the regeneration timer; a gauge at the reserve or
  // below ends the boost (input 1, gauge full, sound stopped: Spent).
  NitroStep manualNitroStep();

  // The nitro sound; without one the car is silent.
  audio::AudioSource* nitroSound() const { return nitroSound_.get(); }
  void setNitroSound(audio::AudioSource* sound) { nitroSound_.reset(sound); }
  void playNitroSound();  // unless it is already playing
  void stopNitroSound();  // if it is playing

  // Speed in km/h, whichever way the car moves; forwardSpeed is m/s along its nose.
  float speedKmh() const;
  float forwardSpeed() const;
  bool wheelOnGround(int wheel) const;
  // Where wheel i (front left, front right, rear left, rear right) sits in the
  // car object's own frame, turned by its steering and spin, for drawing.
  // False while the car is not in a physics world.
  bool wheelLocalPose(int wheel, glm::vec3& position, glm::quat& rotation) const;
  int wheelsOnGround() const;
  // The steering lock at the current speed, in radians.
  float steeringLock() const;
  // Wheel base (front to rear axle), metres.
  float wheelBase() const { return spec_.wheelFrontZ - spec_.wheelRearZ; }

  // Upright, facing +Z and lifted 3 units; only when nearly stopped and not
  // held kinematic. Returns whether it acted.
  bool manualReset();
  // Puts the car at a pose at rest (velocities, wheel spin and steering cleared).
  void placeAt(const glm::vec3& position, const glm::quat& rotation);

  physics::Rigidbody* rigidbody() const;

  // Every fixed step, after the drive for the step has been set.
  Hook afterDrive;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  void onPhysicsStep() override;

 private:
  void attach();
  void detach();
  // Keeps the Bullet vehicle out of the world while the body is held kinematic.
  void followKinematicSwitch();
  void applyDrive(float step);
  void updateNitroRegen(float step);
  void applyBodyForces();
  void applyAntiRoll(physics::Rigidbody& body, int left, int right);
  bool clearOfGround(const physics::Rigidbody& body) const;
  void levelInAir(physics::Rigidbody& body);

  CarTuning spec_;
  float throttle_ = 0.f;
  float brake_ = 0.f;
  float steering_ = 0.f;
  bool handbrake_ = false;
  float boost_ = 1.f;
  bool nitroEnabled_;
  float nitroGauge_ = kNitroFull;
  float nitroConsumption_;
  float nitroRegenTimer_ = 0.f;
  engine::Weak<audio::AudioSource> nitroSound_;
  float wheelAngle_ = 0.f;  // radians, where the front wheels point now

  // The drawn wheels, the skids and the smoke ask for a wheel's pose several
  // times a frame; it is worked out again only when what it comes from (the
  // body's pose, the chassis' transform, the wheel's steering, spin and
  // suspension) has changed in any bit.
  static constexpr size_t kWheelPoseSourceBytes = 152;
  struct WheelPose {
    bool known = false;
    std::array<unsigned char, kWheelPoseSourceBytes> source{};
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  mutable std::array<WheelPose, kWheelCount> wheelPoses_;

  engine::Weak<physics::Rigidbody> body_;
  physics::PhysicsWorld* world_ = nullptr;
  bool vehicleInWorld_ = false;
  std::unique_ptr<GroundRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace vehicle
