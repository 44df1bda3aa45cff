#pragma once
// Which keys and gamepad controls drive the car.
//   keyboard: arrows or WASD drive, Space handbrake, Shift boost, R reset,
//             C camera, P or Escape pause, F11 fullscreen
//   gamepad:  left stick or d-pad steer, right trigger or A throttle, left
//             trigger or X brake, B handbrake, either shoulder boost, Y camera,
//             Back reset, Start pause
#include <SDL.h>

#include <map>

#include "platform/input/DrivingInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"

namespace input {

// Sticks and triggers read 0 inside this much travel, then rise to 1 at the end.
inline constexpr float kStickDeadZone = 0.2f;
inline constexpr float kTriggerDeadZone = 0.05f;

// The devices read as one. The boost's press and release are the changes of
// the combined held state since the last frame, so holding Shift and a
// shoulder button together and letting go of one is no release.
DrivingInput readDriving(const Keyboard& keys, const std::map<SDL_JoystickID, Gamepad>& pads, bool boostWasHeld);

}  // namespace input
