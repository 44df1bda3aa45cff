/*
 * Merges the on-screen controls with the device readings into one throttle, brake and steering
 * value and hands them to the player's car each frame. Nothing is cached between frames except the
 * wheel's position and the scheme counter; the rest is read when asked for. The shared switches
 * decide which on-screen source steers, while the devices count under every scheme.
 */
#include "platform/vehicle/DrivingButtons.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle {

SteeringSwitches& DrivingButtons::switches() const { return engine().service<SteeringSwitches>(); }

input::DrivingInput DrivingButtons::devices() const { return engine().service<input::Input>().driving(); }

void DrivingButtons::changeScheme() {
  if (schemeChange) {
    schemeChange(*this);
    return;
  }
  // The counter itself is not wrapped, only its remainder picks the scheme: 2 becomes 3, which
  // applies scheme 0.
  ++schemeCounter_;
  switches().apply(schemeCounter_ % kSchemeCount);
}

void DrivingButtons::changeCamera() {
  if (ChaseCamera* camera = engine().findComponent<ChaseCamera>()) camera->changeView();
}

void DrivingButtons::setWheelSteer(float steer) { wheelSteer_ = std::clamp(steer, -1.f, 1.f); }

// A button that is unset, gone, inactive or disabled counts as released, whatever its own pressed
// state says.
bool DrivingButtons::pressed(const engine::Weak<ui::HoldButton>& button) {
  const ui::HoldButton* b = button.get();
  return b && b->isActiveAndEnabled() && b->pressed();
}

bool DrivingButtons::nitroHeld() const { return pressed(nitro_) || devices().boostHeld; }

float DrivingButtons::throttleInput() const {
  const float buttons = pressed(throttle_) || nitroHeld() ? 1.f : 0.f;
  return std::max(buttons, devices().throttle);
}

float DrivingButtons::brakeInput() const { return std::max(pressed(brake_) ? 1.f : 0.f, devices().brake); }

float DrivingButtons::steeringInput() const {
  float onScreen = 0.f;
  const SteeringSwitches& steering = switches();
  // Tilt wins when both switches are on.
  if (steering.tiltSteering) {
    onScreen = engine().service<input::Input>().tilt();
  } else if (steering.steeringWheel) {
    onScreen = wheelSteer_;
  } else {
    onScreen = (pressed(right_) ? 1.f : 0.f) - (pressed(left_) ? 1.f : 0.f);
  }
  // Steering sources add up instead of the larger winning: left button (-1) plus a stick at 0.4
  // gives -0.6, and two full rights stay at 1.
  return std::clamp(onScreen + devices().steer, -1.f, 1.f);
}

void DrivingButtons::onStart() {
  if (schemeLoad) schemeLoad(*this);
}

void DrivingButtons::onUpdate() {
  engine::SceneObject* car = car_.get(engine());
  VehicleController* controller = car ? controller_.on(*car) : nullptr;
  if (!controller) return;
  // On autopilot the computer driver has the wheel.
  if (const AiDriver* autopilot = autopilot_.on(*car); autopilot && autopilot->isActiveAndEnabled()) return;
  controller->setThrottle(throttleInput());
  controller->setBrake(brakeInput());
  controller->setSteering(steeringInput());
  controller->setHandbrake(devices().handbrake);
}

}  // namespace vehicle
