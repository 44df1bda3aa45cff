#pragma once
// The player's driving controls, logic only: on-screen press-and-hold buttons
// (throttle, brake, left, right, nitro), an on-screen steering wheel and tilt
// steering, together with the keyboard and game controllers (Input's driving
// view), fed every frame to the VehicleController of the player's car (the
// active object tagged "Player") unless a computer driver on it is enabled
// (the autopilot).
//
// Three steering schemes (SteeringSwitches::apply): 0 the left and right
// buttons, 1 tilting the device, 2 the on-screen wheel. The two switches that
// pick a scheme are an engine service that outlasts the scene. A game decides
// where a scheme comes from and where a change goes through two hooks: the
// scheme load hook runs when the controls start, the scheme change hook
// replaces the package's own change (the counter plus one, modulo three).
//
// The nitro input is the nitro button's pressed state (which a game may
// force) or a boost key held; while it is held the controls give full throttle.
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"
#include "platform/input/DrivingInput.h"
#include "platform/ui/HoldButton.h"
#include "platform/vehicle/PlayerCar.h"
#include "platform/vehicle/SteeringSwitches.h"

namespace vehicle {

class AiDriver;
class VehicleController;

class DrivingButtons : public engine::Component {
 public:
  using Hook = std::function<void(DrivingButtons&)>;

  static constexpr int32_t kSchemeCount = SteeringSwitches::kSchemeCount;

  // The run's steering switches.
  SteeringSwitches& switches() const;

  int32_t schemeCounter() const { return schemeCounter_; }
  void setSchemeCounter(int32_t counter) { schemeCounter_ = counter; }
  // The scheme change hook, or the counter plus one and its scheme.
  void changeScheme();
  // Steps the race camera (the scene's ChaseCamera) to its next view.
  void changeCamera();

  void setThrottleButton(ui::HoldButton* button) { throttle_.reset(button); }
  void setBrakeButton(ui::HoldButton* button) { brake_.reset(button); }
  void setLeftButton(ui::HoldButton* button) { left_.reset(button); }
  void setRightButton(ui::HoldButton* button) { right_.reset(button); }
  void setNitroButton(ui::HoldButton* button) { nitro_.reset(button); }
  // Where the on-screen wheel is turned, -1 (full left) .. 1 (full right).
  float wheelSteer() const { return wheelSteer_; }
  void setWheelSteer(float steer);

  bool nitroHeld() const;
  // This frame's inputs as the car gets them.
  float throttleInput() const;
  float brakeInput() const;
  float steeringInput() const;

  Hook schemeLoad;
  Hook schemeChange;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  static bool pressed(const engine::Weak<ui::HoldButton>& button);
  input::DrivingInput devices() const;

  int32_t schemeCounter_ = 0;
  engine::Weak<ui::HoldButton> throttle_;
  engine::Weak<ui::HoldButton> brake_;
  engine::Weak<ui::HoldButton> left_;
  engine::Weak<ui::HoldButton> right_;
  engine::Weak<ui::HoldButton> nitro_;
  float wheelSteer_ = 0.f;
  PlayerCar car_;
  engine::Neighbour<VehicleController> controller_;  // of the car
  engine::Neighbour<AiDriver> autopilot_;
};

}  // namespace vehicle
