#pragma once
// Steering by tilting the device. On Android SDL exposes the accelerometer as
// a joystick whose first axis is gravity across the screen in g (positive when
// the right edge dips); the reading is taken relative to a centre the player
// sets, scaled by a sensitivity and smoothed. Without an accelerometer two
// keys stand in for it so the scheme can be played on a desktop.

namespace input {

class Tilt {
 public:
  // Full lock at half a g of tilt, about 30 degrees.
  static constexpr float kDefaultSensitivity = 2.f;
  static constexpr float kMinSensitivity = 0.1f;
  static constexpr float kMaxSensitivity = 10.f;
  // How quickly the value follows the hand: it covers 63% of a change in this time.
  static constexpr float kSmoothingSeconds = 0.1f;

  // Accelerometer reading across the screen in g (clamped to -1..1).
  void setReading(float gravityAcross);
  void clearReading() { hasReading_ = false; }
  bool hasReading() const { return hasReading_; }

  // The current reading becomes straight ahead.
  void centre() { centre_ = reading_; }
  float centreReading() const { return centre_; }

  float sensitivity() const { return sensitivity_; }
  // Clamped to kMinSensitivity..kMaxSensitivity.
  void setSensitivity(float sensitivity);

  // Moves the smoothed value towards its target over a frame of real time.
  // `keySteer` (-1..1) is the stand-in used while there is no accelerometer.
  void update(float keySteer, float realDeltaSeconds);
  // -1 (full left) .. 1 (full right).
  float value() const { return value_; }

 private:
  float target(float keySteer) const;

  bool hasReading_ = false;
  float reading_ = 0.f;
  float centre_ = 0.f;
  float sensitivity_ = kDefaultSensitivity;
  float value_ = 0.f;
};

}  // namespace input
