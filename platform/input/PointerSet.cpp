#include "platform/input/PointerSet.h"

#include <algorithm>

namespace input {

const Pointer* PointerSet::find(PointerId id) const {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
  return it == pointers_.end() ? nullptr : &*it;
}

Pointer* PointerSet::findMutable(PointerId id) { return const_cast<Pointer*>(find(id)); }

bool PointerSet::down(PointerId id, glm::vec2 position) {
  if (Pointer* p = findMutable(id)) {
    if (!p->held) return false;  // lifted this frame: the new touch starts next frame
    // A second down without an up in between (a lost event): it is the same touch.
    return move(id, position);
  }
  Pointer& p = pointers_.emplace_back();
  p.id = id;
  p.position = p.downPosition = position;
  p.wentDown = p.held = true;
  return true;
}

bool PointerSet::move(PointerId id, glm::vec2 position) {
  Pointer* p = findMutable(id);
  if (!p || !p->held) return true;
  p->delta += position - p->position;
  p->position = position;
  return true;
}

bool PointerSet::up(PointerId id, glm::vec2 position) {
  Pointer* p = findMutable(id);
  if (!p || !p->held) return true;
  if (p->wentDown) return false;
  move(id, position);
  p->held = false;
  p->wentUp = true;
  return true;
}

void PointerSet::beginFrame() {
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
  for (Pointer& p : pointers_) {
    p.wentDown = p.wentUp = false;
    p.delta = glm::vec2(0.f);
  }
}

}  // namespace input
