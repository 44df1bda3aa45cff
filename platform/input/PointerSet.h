#pragma once
// The pointers of the current frame, in the order they went down. Like keys,
// a pointer gets at most one edge per frame: a finger that touches and lifts
// between two frames is down in one frame and up in the next.
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Pointer.h"

namespace input {

class PointerSet {
 public:
  const std::vector<Pointer>& all() const { return pointers_; }
  const Pointer* find(PointerId id) const;

  // Each returns false when the event must wait for the next frame.
  bool down(PointerId id, glm::vec2 position);
  bool move(PointerId id, glm::vec2 position);
  bool up(PointerId id, glm::vec2 position);

  // Forgets pointers that went up and clears this frame's edges and movement.
  void beginFrame();

 private:
  Pointer* findMutable(PointerId id);

  std::vector<Pointer> pointers_;
};

}  // namespace input
