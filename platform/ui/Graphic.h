#pragma once
// What UI elements that draw have in common: a colour, and whether they stop
// pointers (a covered button cannot be pressed through an element that does).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Graphic : public engine::Component {
 public:
  // Straight (not premultiplied) RGBA, 0..1.
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool blocks) { raycastTarget_ = blocks; }

 private:
  glm::vec4 color_{1.f};
  bool raycastTarget_ = true;
};

}  // namespace ui
