/*
 * Follows a single finger from down to lift and reports it through the begin, drag and end
 * actions. Movement is stamped with its frame number, so delta() goes back to zero without a
 * per-frame reset.
 */
#include "platform/ui/DragSurface.h"

#include "platform/engine/Engine.h"

namespace ui {

long DragSurface::frameNow() const { return engine().time().frameCount(); }

glm::vec2 DragSurface::delta() const { return deltaFrame_ == frameNow() ? delta_ : glm::vec2(0.f); }

bool DragSurface::pointerDown(input::PointerId id) {
  if (pointer_) return false;
  pointer_ = id;
  begin_();
  return true;
}

void DragSurface::pointerMoved(input::PointerId id, glm::vec2 delta) {
  if (pointer_ != id) return;
  // The first move in a frame starts a new sum; later ones in that frame add to it.
  if (deltaFrame_ != frameNow()) {
    deltaFrame_ = frameNow();
    delta_ = glm::vec2(0.f);
  }
  delta_ += delta;
  drag_();
}

void DragSurface::pointerUp(input::PointerId id, bool over) {
  if (pointer_ != id) return;
  // Cleared before end_ runs, so its listener sees dragging() as false.
  pointer_.reset();
  end_();
}

void DragSurface::onDisable() {
  if (!pointer_) return;
  pointer_.reset();
  end_();
}

bool DragSurface::boundTo(std::string_view operation, std::optional<int> argument) const {
  return begin_.matches(operation, argument) || drag_.matches(operation, argument) || end_.matches(operation, argument);
}

}  // namespace ui
