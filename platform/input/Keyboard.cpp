/*
 * Tracks edges per scancode and skips the clearing pass when no change was attempted since the
 * last one.
 */
#include "platform/input/Keyboard.h"

namespace input {

const ButtonEdges& Keyboard::edges(SDL_Scancode key) const {
  static const ButtonEdges kNever;
  return inRange(key) ? keys_[key] : kNever;
}

bool Keyboard::apply(SDL_Scancode key, bool down) {
  if (!inRange(key)) return true;
  // Set even when the change is refused: a needless clear is harmless.
  edged_ = true;
  return keys_[key].apply(down);
}

bool Keyboard::releaseAll() {
  edged_ = true;
  return input::releaseAll(keys_);
}

void Keyboard::clearEdges() {
  if (!edged_) return;
  for (ButtonEdges& key : keys_) key.clearEdges();
  edged_ = false;
}

}  // namespace input
