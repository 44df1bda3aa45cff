#pragma once
// One frame of a player's driving controls, whatever device they came from.

namespace input {

struct DrivingInput {
  float throttle = 0.f;  // 0..1
  float brake = 0.f;     // 0..1
  float steer = 0.f;     // -1 (left) .. 1 (right)
  bool handbrake = false;
  bool boostHeld = false;
  bool boostPressed = false;   // the boost button went down this frame
  bool boostReleased = false;  // and up
  bool resetPressed = false;
  bool cameraPressed = false;
  bool pausePressed = false;
  bool fullscreenPressed = false;
};

}  // namespace input
