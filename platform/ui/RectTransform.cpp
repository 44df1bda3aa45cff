/*
 * Works out an element's rectangle from its parent's, keeping the anchors ordered.
 */
#include "platform/ui/RectTransform.h"

namespace ui {

void RectTransform::setAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  const glm::vec2 a = glm::clamp(anchorMin, 0.f, 1.f);
  const glm::vec2 b = glm::clamp(anchorMax, 0.f, 1.f);
  anchorMin_ = glm::min(a, b);
  anchorMax_ = glm::max(a, b);
}

void RectTransform::stretch() {
  setAnchors(glm::vec2(0.f), glm::vec2(1.f));
  size_ = glm::vec2(0.f);
  position_ = glm::vec2(0.f);
}

Rect RectTransform::resolve(const Rect& parent) const {
  const glm::vec2 regionMin = parent.min + anchorMin_ * parent.size;
  const glm::vec2 regionSize = (anchorMax_ - anchorMin_) * parent.size;
  const glm::vec2 size = glm::max(regionSize + size_, glm::vec2(0.f));
  // With a parent 200 wide at x 0, anchors 0 and 1, pivot 0.5 and size -20, the pivot lands at 100
  // and the element spans 10 to 190.
  const glm::vec2 pivotAt = regionMin + regionSize * pivot_ + position_;
  return {pivotAt - size * pivot_, size};
}

}  // namespace ui
