#pragma once
// The on-screen steering wheel: a finger on it turns it, sideways movement
// steering the car (the whole travel below is full lock either way), and it
// springs back straight when the finger lifts. The marks drawn on it circle
// its centre as it turns. It sits on the wheel's object, next to the drag
// surface that reports the finger.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DrivingButtons.h"

namespace race {

class SteeringWheel : public engine::Component {
 public:
  // Reference units of sideways finger movement from straight ahead to full lock.
  static constexpr float kFullLockTravel = 160.f;
  // How far the drawn wheel turns at full lock, in degrees.
  static constexpr float kFullLockTurn = 90.f;

  void setControls(vehicle::DrivingButtons* controls) { controls_.reset(controls); }
  // A mark on the wheel, `radius` from its centre, `degrees` clockwise from the top when straight.
  void addMark(ui::RectTransform& mark, float radius, float degrees);

  void Turn();
  void Release();

 protected:
  void onDisable() override { Release(); }
  void onLateUpdate() override;

 private:
  struct Mark {
    engine::Weak<ui::RectTransform> place;
    float radius;
    float degrees;
  };

  engine::Weak<vehicle::DrivingButtons> controls_;
  std::vector<Mark> marks_;
};

}  // namespace race
