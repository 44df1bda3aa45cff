#pragma once
// A UI element that takes pointers: the UiSystem hands it the pointers that go
// down on it (or on a child that does not take them itself), then their
// movement and their lifting, wherever they travel in between. Handlers that
// are not active and enabled hear nothing; they forget their pointers when
// they are switched off.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/input/Pointer.h"

namespace ui {

class PointerHandler : public engine::Component {
 public:
  // True when it takes the pointer; one that declines (a control that is not
  // interactable, a surface already dragged by another finger) still stops it.
  virtual bool pointerDown(input::PointerId id) = 0;
  // Movement of a pointer it took, in its canvas's reference units.
  virtual void pointerMoved(input::PointerId id, glm::vec2 delta) {}
  // `over`: the pointer lifted over this handler.
  virtual void pointerUp(input::PointerId id, bool over) = 0;
  // Whether one of its actions is bound to the operation (see BoundAction::matches).
  virtual bool boundTo(std::string_view operation, std::optional<int> argument) const = 0;
};

}  // namespace ui
