#pragma once
// Every shown canvas laid out for one screen: its elements' rectangles in
// screen pixels, in drawing order. Drawing and hit testing both read this, so
// what a finger hits is what is drawn.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

namespace ui {

struct LaidOutElement {
  engine::SceneObject* object = nullptr;
  Rect rect;  // screen pixels
  float alpha = 1.f;  // of the canvas groups it is in (see CanvasGroup.h)
};

struct CanvasLayout {
  Canvas* canvas = nullptr;
  float scale = 1.f;  // screen pixels per reference unit
  // The canvas's object first, then its tree depth first: parents before
  // children, earlier siblings before later ones (so later ones are on top).
  // Parts that a canvas group hides are left out.
  std::vector<LaidOutElement> elements;
};

// Canvases that are active, enabled and under no disabled canvas, in drawing
// order: rising sort order, ties in creation order.
std::vector<CanvasLayout> layOutCanvases(const engine::Engine& engine, glm::vec2 screen);

}  // namespace ui
