#pragma once
// One key or button: whether it is held, and whether it went down or up this
// frame. A frame holds at most one edge per button, so a tap that starts and
// ends between two frames still reads as held for one whole frame and code
// that polls the held state never misses it; the change that would be a
// second edge waits for the next frame.
#include <span>

namespace input {

class ButtonEdges {
 public:
  bool held() const { return held_; }
  bool pressed() const { return pressed_; }
  bool released() const { return released_; }

  // True when going to `down` would be this frame's second edge.
  bool mustWait(bool down) const { return down != held_ && (pressed_ || released_); }
  // False, changing nothing, when the change must wait for the next frame.
  bool apply(bool down) {
    if (mustWait(down)) return false;
    if (down != held_) (down ? pressed_ : released_) = true;
    held_ = down;
    return true;
  }
  void clearEdges() { pressed_ = released_ = false; }

 private:
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

// Lets go of every button, or of none when one of them must wait.
inline bool releaseAll(std::span<ButtonEdges> buttons) {
  for (const ButtonEdges& b : buttons)
    if (b.mustWait(false)) return false;
  for (ButtonEdges& b : buttons) b.apply(false);
  return true;
}

}  // namespace input
