/*
 * Holds a controller's latest axis values and button edges, and meets out-of-range indices with a
 * neutral value instead of indexing the arrays.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>

namespace input {

float Gamepad::axis(SDL_GameControllerAxis axis) const {
  return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX ? axes_[axis] : 0.f;
}

const ButtonEdges& Gamepad::button(SDL_GameControllerButton button) const {
  static const ButtonEdges kNever;
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? buttons_[button] : kNever;
}

void Gamepad::setAxis(int axis, int16_t value) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  // -32768 would read slightly beyond -1.
  axes_[axis] = std::max(-1.f, value / 32767.f);
}

bool Gamepad::applyButton(int button, bool down) {
  // True marks the event as dealt with; false would keep it queued and block those behind it.
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return true;
  return buttons_[button].apply(down);
}

bool Gamepad::releaseAll() {
  // Axes are zeroed only once the buttons can let go, so a refusal changes nothing.
  if (!input::releaseAll(buttons_)) return false;
  axes_.fill(0.f);
  return true;
}

void Gamepad::clearEdges() {
  for (ButtonEdges& b : buttons_) b.clearEdges();
}

}  // namespace input
