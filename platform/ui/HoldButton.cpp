/*
 * Tracks the fingers on the button by id; the list leaving empty fires the press, and becoming
 * empty again the release.
 */
#include "platform/ui/HoldButton.h"

#include <algorithm>

namespace ui {

bool HoldButton::pointerDown(input::PointerId id) {
  if (!interactable()) return false;
  const bool first = pointers_.empty();
  pointers_.push_back(id);
  pressed_ = true;
  // Runs after pressed_ is set, so a state the action forces is kept.
  if (first) press_();
  return true;
}

void HoldButton::pointerUp(input::PointerId id, bool over) {
  const auto it = std::find(pointers_.begin(), pointers_.end(), id);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  if (!pointers_.empty()) return;
  pressed_ = false;
  release_();
}

bool HoldButton::boundTo(std::string_view operation, std::optional<int> argument) const {
  return press_.matches(operation, argument) || release_.matches(operation, argument);
}

void HoldButton::describe(nlohmann::json& entry) const {
  entry["pressed"] = pressed_;
  entry["interactable"] = interactable();
  press_.describe(entry, "binding");
}

void HoldButton::onDisable() {
  // Fires no release; a finger lifting later is not found in pointerUp and is ignored.
  pointers_.clear();
  pressed_ = false;
}

}  // namespace ui
