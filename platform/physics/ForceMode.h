#pragma once
// How Rigidbody::addForce and addTorque read their vector.

namespace physics {

enum class ForceMode {
  Force,           // newtons (newton metres), spread over the next fixed step; depends on mass
  Acceleration,    // m/s² (rad/s²) over the next fixed step, whatever the mass
  Impulse,         // newton seconds, at once; depends on mass
  VelocityChange,  // m/s (rad/s) added at once, whatever the mass
};

}  // namespace physics
