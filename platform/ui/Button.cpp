/*
 * Tracks the fingers holding a button and turns their going down and lifting into press, release
 * and click actions, in that order. Several fingers can hold it at once, and each lift can click.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace ui {

bool Button::pointerDown(input::PointerId id) {
  if (!interactable()) return false;
  pointers_.push_back(id);
  press_();
  return true;
}

void Button::pointerUp(input::PointerId id, bool over) {
  const auto it = std::find(pointers_.begin(), pointers_.end(), id);
  if (it == pointers_.end()) return;
  // Forgotten before release_ runs, so that action already sees isPressed() without this finger.
  pointers_.erase(it);
  release_();
  // Read again: the release may have switched the button off.
  if (over && interactable() && isActiveAndEnabled()) click_();
}

bool Button::boundTo(std::string_view operation, std::optional<int> argument) const {
  return click_.matches(operation, argument) || press_.matches(operation, argument) ||
         release_.matches(operation, argument);
}

void Button::describe(nlohmann::json& entry) const {
  entry["interactable"] = interactable();
  click_.describe(entry, "binding");
}

}  // namespace ui
