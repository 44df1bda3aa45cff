#pragma once
// The keyboard by SDL scancode (the key's place on the keyboard, whatever the
// layout prints on it), so WASD stays under the left hand on every layout.
#include <SDL.h>

#include <array>

#include "platform/input/ButtonEdges.h"

namespace input {

class Keyboard {
 public:
  bool held(SDL_Scancode key) const { return edges(key).held(); }
  bool pressed(SDL_Scancode key) const { return edges(key).pressed(); }
  bool released(SDL_Scancode key) const { return edges(key).released(); }

  // False when the change must wait for the next frame (see ButtonEdges).
  // Scancodes outside SDL's range are ignored.
  bool apply(SDL_Scancode key, bool down);
  // Every held key goes up: a window that lost focus hears no releases.
  bool releaseAll();
  void clearEdges();

 private:
  const ButtonEdges& edges(SDL_Scancode key) const;
  static bool inRange(SDL_Scancode key) { return key >= 0 && key < SDL_NUM_SCANCODES; }

  std::array<ButtonEdges, SDL_NUM_SCANCODES> keys_{};
  // Whether a key may have an edge to clear: most frames none changed, and
  // the keys are hundreds.
  bool edged_ = false;
};

}  // namespace input
