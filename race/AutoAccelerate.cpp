/*
 * Rewrites the throttle button's pressed state on each update from the brake input, so any braking
 * releases it, unless the button is already held.
 */
#include "race/AutoAccelerate.h"

#include "platform/engine/Engine.h"
#include "platform/ui/HoldButton.h"
#include "platform/vehicle/DrivingButtons.h"
#include "state/Settings.h"

void AutoAccelerate::onUpdate() {
  ui::HoldButton* throttle = throttle_.get();
  const vehicle::DrivingButtons* controls = controls_.get();
  if (!engine().service<Settings>().autoAccelerate || !throttle || !controls || throttle->held()) return;
  throttle->setPressed(controls->brakeInput() <= 0.f);
}
