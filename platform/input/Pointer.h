#pragma once
// A pointer is the mouse's left button or one finger on the touch screen,
// from the moment it goes down until the frame after it goes up.
#include <cstdint>

#include <glm/glm.hpp>

namespace input {

// Fingers keep SDL's finger id (0 and up); the mouse has an id of its own.
using PointerId = int64_t;
inline constexpr PointerId kMousePointerId = -1;

struct Pointer {
  PointerId id = 0;
  glm::vec2 position{0.f};      // window pixels, origin top-left, y down
  glm::vec2 downPosition{0.f};  // where it went down
  glm::vec2 delta{0.f};         // movement since the last frame
  bool wentDown = false;        // this frame
  bool held = false;
  bool wentUp = false;  // this frame; the pointer is gone in the next one
};

}  // namespace input
