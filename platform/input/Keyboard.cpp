#include "platform/input/Keyboard.h"

namespace input {

const ButtonEdges& Keyboard::edges(SDL_Scancode key) const {
  static const ButtonEdges kNever;
  return inRange(key) ? keys_[key] : kNever;
}

bool Keyboard::apply(SDL_Scancode key, bool down) { return !inRange(key) || keys_[key].apply(down); }

bool Keyboard::releaseAll() { return input::releaseAll(keys_); }

void Keyboard::clearEdges() {
  for (ButtonEdges& key : keys_) key.clearEdges();
}

}  // namespace input
