#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"

namespace render {

void Camera::setFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.f, 179.f); }

void Camera::setClipPlanes(float nearClip, float farClip) {
  near_ = std::max(nearClip, 1e-3f);
  far_ = std::max(farClip, near_ * 1.001f);
}

void Camera::setRedrawInterval(int frames) {
  redrawInterval_ = std::max(frames, 1);
  // A shorter cadence takes effect now, not after the longer wait.
  framesToRedraw_ = std::min(framesToRedraw_, redrawInterval_ - 1);
}

Camera::Redraw Camera::takeRedraw() {
  if (!shownSinceEnabled_) {
    // Whatever the texture held from before is not what this camera sees now.
    shownSinceEnabled_ = true;
    framesToRedraw_ = redrawInterval_ - 1;
    return Redraw::BeforeScreen;
  }
  if (framesToRedraw_ > 0) {
    --framesToRedraw_;
    return Redraw::Keep;
  }
  framesToRedraw_ = redrawInterval_ - 1;
  // Every frame means this frame's picture, as a camera without a cadence always had.
  return redrawInterval_ == 1 ? Redraw::BeforeScreen : Redraw::AfterScreen;
}

glm::mat4 Camera::viewMatrix() const {
  const engine::Transform& t = transform();
  const glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), std::max(aspect, 1e-3f), near_, far_);
}

}  // namespace render
