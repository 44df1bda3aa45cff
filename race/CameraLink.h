#pragma once
// Hands the chase camera's eased field of view to the render camera on the
// same object each frame (the vehicle package knows nothing of drawing).
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"

namespace render {
class Camera;
}
namespace vehicle {
class ChaseCamera;
}

namespace race {

class CameraLink : public engine::Component {
 protected:
  void onLateUpdate() override;

 private:
  engine::Neighbour<vehicle::ChaseCamera> chase_;
  engine::Neighbour<render::Camera> camera_;
};

}  // namespace race
