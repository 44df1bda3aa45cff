/*
 * Copies the field of view in the late update; a disabled chase camera leaves the render camera's
 * value alone.
 */
#include "race/CameraLink.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"

namespace race {

void CameraLink::onLateUpdate() {
  auto* chase = chase_.on(object());
  auto* camera = camera_.on(object());
  if (chase && camera && chase->enabled()) camera->setFieldOfView(chase->fieldOfView());
}

}  // namespace race
