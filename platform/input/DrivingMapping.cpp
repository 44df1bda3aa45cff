/*
 * Merges all devices into one frame of driving controls. The keyboard fills a fresh DrivingInput,
 * each gamepad is laid over it, and readDriving finishes the result once every device is in.
 * Steering adds up, pedals take the strongest source and buttons are or-ed, so an idle device
 * never weakens another's pedal or button.
 */
#include "platform/input/DrivingMapping.h"

#include <algorithm>
#include <cmath>

namespace input {
namespace {

// Rescales the travel beyond the dead zone so the output grows from 0 instead of jumping: with a
// zone of 0.2, an input of 0.2 gives 0, 0.6 gives 0.5 and -1 gives -1.
float outsideDeadZone(float value, float deadZone) {
  const float magnitude = std::abs(value);
  if (magnitude <= deadZone) return 0.f;
  return std::copysign((magnitude - deadZone) / (1.f - deadZone), value);
}

bool anyHeld(const Keyboard& keys, SDL_Scancode a, SDL_Scancode b) { return keys.held(a) || keys.held(b); }
bool anyPressed(const Keyboard& keys, SDL_Scancode a, SDL_Scancode b) { return keys.pressed(a) || keys.pressed(b); }

DrivingInput readKeyboard(const Keyboard& keys) {
  DrivingInput d;
  d.throttle = anyHeld(keys, SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.f : 0.f;
  d.brake = anyHeld(keys, SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.f : 0.f;
  // Left and right held together cancel to 0.
  d.steer = (anyHeld(keys, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) ? 1.f : 0.f) -
            (anyHeld(keys, SDL_SCANCODE_LEFT, SDL_SCANCODE_A) ? 1.f : 0.f);
  d.handbrake = keys.held(SDL_SCANCODE_SPACE);
  d.boostHeld = anyHeld(keys, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
  d.resetPressed = keys.pressed(SDL_SCANCODE_R);
  d.cameraPressed = keys.pressed(SDL_SCANCODE_C);
  d.pausePressed = anyPressed(keys, SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE);
  d.fullscreenPressed = keys.pressed(SDL_SCANCODE_F11);
  return d;
}

void addGamepad(DrivingInput& d, const Gamepad& pad) {
  auto held = [&](SDL_GameControllerButton b) { return pad.button(b).held(); };
  auto pressed = [&](SDL_GameControllerButton b) { return pad.button(b).pressed(); };

  const float stick = outsideDeadZone(pad.axis(SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone);
  const float dpad =
      (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.f : 0.f) - (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.f : 0.f);
  // Left unclamped, since a later pad may still pull it back: a key at 1, one pad at 1 and another
  // at -1 sum to 1, where clamping after each pad would give 0.
  d.steer += stick + dpad;
  const float gas = held(SDL_CONTROLLER_BUTTON_A)
                        ? 1.f
                        : outsideDeadZone(pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), kTriggerDeadZone);
  const float brake = held(SDL_CONTROLLER_BUTTON_X)
                          ? 1.f
                          : outsideDeadZone(pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), kTriggerDeadZone);
  d.throttle = std::max(d.throttle, gas);
  d.brake = std::max(d.brake, brake);
  d.handbrake |= held(SDL_CONTROLLER_BUTTON_B);
  d.boostHeld |= held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) || held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  d.resetPressed |= pressed(SDL_CONTROLLER_BUTTON_BACK);
  d.cameraPressed |= pressed(SDL_CONTROLLER_BUTTON_Y);
  d.pausePressed |= pressed(SDL_CONTROLLER_BUTTON_START);
}

}  // namespace

DrivingInput readDriving(const Keyboard& keys, const std::map<SDL_JoystickID, Gamepad>& pads, bool boostWasHeld) {
  DrivingInput d = readKeyboard(keys);
  for (const auto& [id, pad] : pads) addGamepad(d, pad);
  d.steer = std::clamp(d.steer, -1.f, 1.f);
  // A tap within one frame is not lost by comparing held states, because ButtonEdges keeps the
  // button held until the next frame.
  d.boostPressed = d.boostHeld && !boostWasHeld;
  d.boostReleased = !d.boostHeld && boostWasHeld;
  return d;
}

}  // namespace input
