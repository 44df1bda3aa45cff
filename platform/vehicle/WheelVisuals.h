#pragma once
// Keeps the drawn wheels of a car (four child objects) where the simulation
// has its wheels: on the suspension, steered and spinning. Only drawing reads
// them, so they move only when a frame is drawn.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"

namespace vehicle {

class VehicleController;

class WheelVisuals : public engine::Component {
 public:
  // Front left, front right, rear left, rear right; children of the car.
  std::array<engine::Weak<engine::SceneObject>, 4> wheels;

 protected:
  void onPrepareDraw() override;

 private:
  engine::Neighbour<VehicleController> car_;
};

}  // namespace vehicle
