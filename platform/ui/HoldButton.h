#pragma once
// A press-and-hold button (steering, pedals, the boost). It reads as pressed
// from the first finger going down on it until the last one lifts, wherever
// the fingers slide meanwhile; the press action fires with the first finger,
// the release action with the last. Code can force the pressed state either
// way: the force holds until the next finger goes down or the last one lifts,
// and it fires no action (the fingers' own release still fires).
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/BoundAction.h"
#include "platform/ui/Selectable.h"

namespace ui {

class HoldButton : public Selectable, public engine::Describable {
 public:
  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  // Whether a finger is on it, whatever the forced state says.
  bool held() const { return !pointers_.empty(); }

  const BoundAction& press() const { return press_; }
  void setPress(BoundAction action) { press_ = std::move(action); }
  void setRelease(BoundAction action) { release_ = std::move(action); }

  bool isPressed() const override { return pressed_; }

  bool pointerDown(input::PointerId id) override;
  void pointerUp(input::PointerId id, bool over) override;
  bool boundTo(std::string_view operation, std::optional<int> argument) const override;

  // "pressed", "interactable", and the press's "binding" and "bindingArg".
  void describe(nlohmann::json& entry) const override;

 protected:
  void onDisable() override;

 private:
  BoundAction press_;
  BoundAction release_;
  std::vector<input::PointerId> pointers_;
  bool pressed_ = false;
};

}  // namespace ui
