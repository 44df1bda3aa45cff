#pragma once
// The settings file's auto-accelerate option: the throttle button reads as
// held unless the player brakes, so only steering and the brake need a
// finger. A finger on the throttle keeps its own say. It must come before
// the driving controls on their object, so they read this frame's throttle.
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/HoldButton.h"
#include "platform/vehicle/DrivingButtons.h"

class AutoAccelerate : public engine::Component {
 public:
  void setThrottleButton(ui::HoldButton* button) { throttle_.reset(button); }
  void setControls(vehicle::DrivingButtons* controls) { controls_.reset(controls); }

 protected:
  void onUpdate() override;

 private:
  engine::Weak<ui::HoldButton> throttle_;
  engine::Weak<vehicle::DrivingButtons> controls_;
};
