#pragma once
// Spins its object steadily about its own vertical axis, on game time.
#include "platform/engine/Component.h"

class CylinderRotation : public engine::Component {
 public:
  float rotationSpeed = 1.5f;  // degrees per second

 protected:
  void onUpdate() override;
};
