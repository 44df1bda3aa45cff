#pragma once
// Hands the chase camera's eased field of view to the render camera on the
// same object each frame (the vehicle package knows nothing of drawing).
#include "platform/engine/Component.h"

namespace race {

class CameraLink : public engine::Component {
 protected:
  void onLateUpdate() override;
};

}  // namespace race
