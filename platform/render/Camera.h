#pragma once
// A perspective view from its object's transform: it looks along the
// object's forward (+Z) with its up, in the left-handed world frame. Without
// a target texture it draws to the screen; the render system draws from the
// first active camera tagged "MainCamera", else from the first screen camera.
//
// A camera with a target texture may redraw it only every few frames (a
// mini-map need not keep up with the screen): it draws on the frame it is
// enabled, then every `redrawInterval` frames after the screen, so the
// picture shown is up to that many frames old.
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

  // Whether the shadow map darkens what it draws.
  bool drawsShadows() const { return drawsShadows_; }
  void setDrawsShadows(bool draws) { drawsShadows_ = draws; }

  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void setTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  // Frames between redraws of the target texture, at least 1 (every frame).
  int redrawInterval() const { return redrawInterval_; }
  void setRedrawInterval(int frames);
  // What this frame asks of the target texture; each call is a frame.
  enum class Redraw { Keep, AfterScreen, BeforeScreen };
  Redraw takeRedraw();

  glm::mat4 viewMatrix() const;
  // Clip space as OpenGL has it (depth -1..1).
  glm::mat4 projectionMatrix(float aspect) const;

 private:
  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  std::shared_ptr<RenderTexture> target_;
  bool drawsDetails_ = true;
  bool drawsShadows_ = true;
  int redrawInterval_ = 1;
  int framesToRedraw_ = 0;  // 0: due now
  bool shownSinceEnabled_ = false;

 protected:
  void onEnable() override { shownSinceEnabled_ = false; }
};

}  // namespace render
