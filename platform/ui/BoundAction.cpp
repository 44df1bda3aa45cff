/*
 * Stores a callback with its operation name and optional argument, and runs, matches or describes
 * it; all three treat an empty callback as unbound.
 */
#include "platform/ui/BoundAction.h"

#include <utility>

namespace ui {

BoundAction::BoundAction(std::string operation, std::function<void()> call) : operation_(std::move(operation)) {
  // An empty call is not wrapped: the lambda would make call_ non-empty and bound() true.
  if (call) call_ = [call = std::move(call)](int) { call(); };
}

BoundAction::BoundAction(std::string operation, int argument, std::function<void(int)> call)
    : operation_(std::move(operation)), argument_(argument), call_(std::move(call)) {}

bool BoundAction::matches(std::string_view operation, std::optional<int> argument) const {
  if (!bound() || operation_ != operation) return false;
  // Asking for 3 fails on an action that has no argument.
  return !argument || argument_ == argument;
}

void BoundAction::operator()() const {
  if (call_) call_(argument_.value_or(0));
}

void BoundAction::describe(nlohmann::json& entry, const std::string& field) const {
  if (!bound()) return;
  entry[field] = operation_;
  if (argument_) entry[field + "Arg"] = *argument_;
}

}  // namespace ui
