#pragma once
// The speedometer on the HUD: the player's speed in km/h as a number, and a
// ring round it that fills clockwise from the top as the car nears the top
// of the dial.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"
#include "platform/vehicle/PlayerCar.h"

namespace ui {
class Image;
class Text;
}
namespace vehicle {
class VehicleController;
}  // namespace ui

namespace race {

class Speedometer : public engine::Component {
 public:
  static constexpr float kDialTop = 240.f;  // km/h at a full ring

  engine::Weak<ui::Text> readout;
  engine::Weak<ui::Image> ring;

 protected:
  void onUpdate() override;

 private:
  vehicle::PlayerCar car_;
  engine::Neighbour<vehicle::VehicleController> controller_;
};

}  // namespace race
