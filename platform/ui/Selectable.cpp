/*
 * Picks the tint by state; disabled wins over pressed.
 */
#include "platform/ui/Selectable.h"

namespace ui {

glm::vec4 Selectable::tint() const {
  if (!interactable_) return colors_.disabled;
  return isPressed() ? colors_.pressed : colors_.normal;
}

}  // namespace ui
