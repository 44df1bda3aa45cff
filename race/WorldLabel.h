#pragma once
// A canvas that sits over a point of the 3D world: every frame the point a
// little above its object is projected through the main camera (the active
// camera tagged "MainCamera"), and each element directly under the canvas is
// pinned there, keeping its own offset and size. The canvas hides while the
// point is behind the camera, off the screen or too far away to read.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace render {
class Camera;
}

namespace race {

class WorldLabel : public engine::Component {
 public:
  float lift = 1.5f;          // metres above the object, along world up
  float maxDistance = 180.f;  // from the camera, metres

  // Where the point shows on screen, 0..1 across and down; none while it is hidden.
  std::optional<glm::vec2> screenPoint();

 protected:
  // After the cameras have followed their cars this frame.
  void onLateUpdate() override;

 private:
  const render::Camera* mainCamera();

  engine::Weak<render::Camera> camera_;
};

}  // namespace race
