#pragma once
// A perspective view from its object's transform: it looks along the
// object's forward (+Z) with its up, in the left-handed world frame. Without
// a target texture it draws to the screen; the render system draws from the
// first active camera tagged "MainCamera", else from the first screen camera.
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/RenderTexture.h"

namespace render {

class Camera : public engine::Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void setClipPlanes(float nearClip, float farClip);

  // Whether it draws renderers marked as details (see MeshRenderer).
  bool drawsDetails() const { return drawsDetails_; }
  void setDrawsDetails(bool draws) { drawsDetails_ = draws; }

  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void setTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  glm::mat4 viewMatrix() const;
  // Clip space as OpenGL has it (depth -1..1).
  glm::mat4 projectionMatrix(float aspect) const;

 private:
  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  std::shared_ptr<RenderTexture> target_;
  bool drawsDetails_ = true;
};

}  // namespace render
