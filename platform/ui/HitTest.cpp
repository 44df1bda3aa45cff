/*
 * Walks the canvases and their elements backwards, from last drawn to first, and settles on the
 * first element that contains the point and stops pointers. From there it climbs the parents for a
 * handler.
 */
#include "platform/ui/HitTest.h"

#include "platform/ui/Graphic.h"

namespace ui {
namespace {

bool stopsPointers(const engine::SceneObject& object) {
  bool hasGraphic = false;
  for (const Graphic* g : object.getComponents<Graphic>()) {
    if (!g->enabled()) continue;
    if (g->raycastTarget()) return true;
    // Counts enabled graphics only, so an object whose graphics are all disabled is judged by its
    // handler, like one with none.
    hasGraphic = true;
  }
  return !hasGraphic && activeHandler(object);
}

PointerHandler* handlerFor(engine::SceneObject& hit, const engine::SceneObject& canvasRoot) {
  for (engine::SceneObject* o = &hit; o; o = o->parent()) {
    if (PointerHandler* handler = activeHandler(*o)) return handler;
    // Tested after the root was asked, so a handler on the canvas object itself still counts.
    if (o == &canvasRoot) break;
  }
  return nullptr;
}

}  // namespace

PointerHandler* activeHandler(const engine::SceneObject& object) {
  for (PointerHandler* handler : object.getComponents<PointerHandler>())
    if (handler->isActiveAndEnabled()) return handler;
  return nullptr;
}

HitResult hitTest(const std::vector<CanvasLayout>& canvases, glm::vec2 point) {
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    for (auto element = canvas->elements.rbegin(); element != canvas->elements.rend(); ++element) {
      if (!element->rect.contains(point) || !stopsPointers(*element->object)) continue;
      return {element->object, handlerFor(*element->object, canvas->canvas->object()), canvas->scale};
    }
  }
  return {};
}

}  // namespace ui
