/*
 * Builders that fill in one SDL_Event by hand, so that input tests can pass it straight to
 * Input::handleEvent without SDL's own queue. A builder sets the event type, the member of the
 * union that belongs to that type, and the fields its callers vary.
 */
#pragma once
// SDL events built by hand, as SDL would deliver them; no display needed.
#include <SDL.h>

#include <cstdint>

namespace testing_support {

// The key is given by scancode, its place on the keyboard; keysym.sym is not filled in.
inline SDL_Event keyEvent(SDL_Scancode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key;
  return e;
}

inline SDL_Event mouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event mouseMotion(int x, int y, uint32_t which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Position normalised to the window, as SDL reports touches.
inline SDL_Event finger(SDL_EventType type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  // SDL_MOUSE_TOUCHID as the device marks a touch that SDL made from the mouse; the default 7
  // differs from it.
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<uint8_t>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

inline SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<uint8_t>(axis);
  e.caxis.value = value;
  return e;
}

// What data1 and data2 mean depends on id: SDL_WINDOWEVENT_SIZE_CHANGED carries width and height,
// while focus events leave them at 0.
inline SDL_Event windowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<uint8_t>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

}  // namespace testing_support
