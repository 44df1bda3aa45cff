#pragma once
// Where a UI element sits inside its parent's rectangle. Coordinates are the
// canvas's reference units (see CanvasScaler), origin top-left, y down.
//
// The anchors pick a region of the parent (0,0 its top-left corner, 1,1 its
// bottom-right); equal anchors pin a point, different ones stretch with the
// parent. The size is added to the anchored region (so with equal anchors it
// is the element's size), and the anchored position moves the element's pivot
// (0,0 its own top-left, 0.5,0.5 its centre) away from the pivot's place in
// that region. An object under a canvas without one fills its parent.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace ui {

class RectTransform : public engine::Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  // Clamped to 0..1; each axis is sorted so that min <= max.
  void setAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
  void setAnchor(glm::vec2 anchor) { setAnchors(anchor, anchor); }
  // Fills the parent: anchors at its corners, no size or offset of its own.
  void stretch();

  glm::vec2 pivot() const { return pivot_; }
  void setPivot(glm::vec2 pivot) { pivot_ = pivot; }
  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size) { size_ = size; }
  glm::vec2 position() const { return position_; }
  void setPosition(glm::vec2 anchoredPosition) { position_ = anchoredPosition; }

  // The element's rectangle inside its parent's; never of negative size.
  Rect resolve(const Rect& parent) const;

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 size_{100.f};
  glm::vec2 position_{0.f};
};

}  // namespace ui
