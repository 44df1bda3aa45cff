#pragma once
// A button: pressing and lifting the same finger over it clicks. Press and
// release actions fire on the finger going down on it and lifting anywhere.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/BoundAction.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable, public engine::Describable {
 public:
  const BoundAction& click() const { return click_; }
  void setClick(BoundAction action) { click_ = std::move(action); }
  void setPress(BoundAction action) { press_ = std::move(action); }
  void setRelease(BoundAction action) { release_ = std::move(action); }

  bool isPressed() const override { return !pointers_.empty(); }

  bool pointerDown(input::PointerId id) override;
  void pointerUp(input::PointerId id, bool over) override;
  bool boundTo(std::string_view operation, std::optional<int> argument) const override;

  // "interactable", and the click's "binding" and "bindingArg".
  void describe(nlohmann::json& entry) const override;

 protected:
  void onDisable() override { pointers_.clear(); }

 private:
  BoundAction click_;
  BoundAction press_;
  BoundAction release_;
  std::vector<input::PointerId> pointers_;
};

}  // namespace ui
