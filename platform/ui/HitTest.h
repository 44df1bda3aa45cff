#pragma once
// Which element a pointer lands on: the topmost one under it that stops
// pointers (last canvas in drawing order first, and inside a canvas the last
// element drawn). An element stops pointers when one of its enabled graphics
// is a raycast target, or when it has no enabled graphic but a pointer
// handler. The pointer then goes to the first active handler on that element
// or above it within its canvas, so a label inside a button presses the
// button; an element with no handler above it just swallows the pointer.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

struct HitResult {
  engine::SceneObject* object = nullptr;  // the element that stopped the pointer
  PointerHandler* handler = nullptr;      // who takes it, if anyone
  float scale = 1.f;                      // of the element's canvas
};

HitResult hitTest(const std::vector<CanvasLayout>& canvases, glm::vec2 point);
// The first active and enabled handler on the object.
PointerHandler* activeHandler(const engine::SceneObject& object);

}  // namespace ui
