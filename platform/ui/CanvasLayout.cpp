#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace ui {
namespace {

// The object's canvas. Every active object of both scenes is asked each
// frame; a canvas has no subclasses, so its exact type finds it for less than
// a cast costs.
Canvas* canvasOn(const engine::SceneObject& object) {
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(Canvas) && c->alive()) return static_cast<Canvas*>(c.get());
  return nullptr;
}

bool shown(const Canvas& canvas) {
  if (!canvas.isActiveAndEnabled()) return false;
  for (const engine::SceneObject* o = canvas.object().parent(); o; o = o->parent())
    for (const Canvas* outer : o->getComponents<Canvas>())
      if (!outer->enabled()) return false;
  return true;
}

// `rect` is the object's own, in reference units; `alpha` that of the groups above it.
void layOutTree(engine::SceneObject& object, const Rect& rect, float scale, float alpha,
                std::vector<LaidOutElement>& out) {
  bool hidden = false;
  object.forEachComponent<const CanvasGroup>([&](const CanvasGroup& group) {
    if (hidden || !group.enabled()) return;
    if (group.shown())
      alpha *= group.alpha();
    else
      hidden = true;
  });
  if (hidden) return;
  out.push_back({&object, rect.scaled(scale), alpha});
  for (engine::SceneObject* child : object.children()) {
    // A canvas below starts a tree of its own.
    if (!child->activeInHierarchy() || canvasOn(*child)) continue;
    const auto* placement = child->getComponent<RectTransform>();
    layOutTree(*child, placement ? placement->resolve(rect) : rect, scale, alpha, out);
  }
}

}  // namespace

std::vector<CanvasLayout> layOutCanvases(const engine::Engine& engine, glm::vec2 screen) {
  std::vector<CanvasLayout> canvases;
  for (engine::SceneObject* object : engine.activeObjects()) {
    Canvas* canvas = canvasOn(*object);
    if (!canvas || !shown(*canvas)) continue;
    CanvasLayout layout;
    layout.canvas = canvas;
    layout.scale = canvas->scaler().scaleFor(screen);
    const Rect root{glm::vec2(0.f), canvas->scaler().canvasSize(screen)};
    layOutTree(*object, root, layout.scale, 1.f, layout.elements);
    canvases.push_back(std::move(layout));
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasLayout& a, const CanvasLayout& b) {
    return a.canvas->sortOrder() < b.canvas->sortOrder();
  });
  return canvases;
}

}  // namespace ui
