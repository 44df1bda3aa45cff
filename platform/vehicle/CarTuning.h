#pragma once
// Everything that makes one car drive differently from another. Units are
// metres, kilograms, newtons, seconds; the car's own frame has X right, Y up
// and Z forward. The garage never reads these numbers directly: its bars come
// from measuring the cars (CarTest, GarageBars).
#include <glm/glm.hpp>

#include <string>

namespace vehicle {

struct CarTuning {
  std::string name;

  // Body
  float mass = 1200.f;
  glm::vec3 halfExtents{0.9f, 0.4f, 2.1f};  // the chassis box
  // How far below the box centre the body's centre of mass sits. Deep enough
  // that the sideways pull of the tyres cannot tip the car on a flat curve.
  float centreOfMassDrop = 0.5f;
  float aeroDrag = 1.0f;   // N per (m/s)^2: with the power, sets the top speed
  float downforce = 1.2f;  // N per (m/s)^2 pressing the car down while on its wheels

  // Engine: the drive force is the lesser of the torque at the wheels over the
  // wheel radius (pull from standstill) and the power over the speed (pull at speed).
  float enginePower = 90000.f;    // W at the wheels
  float engineTorque = 2200.f;    // N m at the wheels, all four together
  float reverseFraction = 0.4f;   // of the forward drive, for reversing
  float brakeForce = 13000.f;     // N, all four wheels together
  float handbrakeForce = 8000.f;  // N, rear wheels only

  // Steering: the lock shrinks with speed so a full input stays drivable.
  float steerLockDegrees = 32.f;        // at standstill
  float steerLockAtSpeedDegrees = 7.f;  // at steerFadeSpeed and above
  float steerFadeSpeed = 40.f;          // m/s
  float steerRate = 4.f;                // lock fractions per second the wheels turn

  // Wheels and suspension (per wheel). Bullet multiplies the spring and
  // damper values by the chassis mass, so they are per kilogram of car.
  float wheelRadius = 0.38f;
  float wheelHalfTrack = 0.85f;  // X of the wheel centres
  float wheelFrontZ = 1.35f;
  float wheelRearZ = -1.3f;
  float wheelMountY = -0.15f;  // Y of the suspension tops, from the box centre
  float suspensionRest = 0.35f;
  float suspensionTravel = 0.3f;
  float suspensionStiffness = 28.f;
  float dampingCompression = 2.6f;
  float dampingRelaxation = 3.4f;
  float grip = 1.3f;  // tyre friction coefficient
  // How much of the tyres' sideways push acts at the contact patch height
  // (1) rather than at the centre of mass (0); low values keep the body flat.
  float rollInfluence = 0.15f;
  float antiRoll = 9000.f;  // N per metre of left-right compression difference, per axle

  // In the air: the car turns itself level at this angular acceleration (rad/s^2 per rad).
  float airLevelling = 6.f;

  // Nitro
  bool nitroEnabled = true;
  float nitroConsumption = 25.f;  // gauge units per second of boost
};

}  // namespace vehicle
