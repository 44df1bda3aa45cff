#include "race/CameraLink.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"

namespace race {

void CameraLink::onLateUpdate() {
  auto* chase = object().getComponent<vehicle::ChaseCamera>();
  auto* camera = object().getComponent<render::Camera>();
  if (chase && camera && chase->enabled()) camera->setFieldOfView(chase->fieldOfView());
}

}  // namespace race
