#pragma once
// A canvas that sits over an object of the 3D world: its elements (the
// objects directly under the canvas) are pinned, each keeping its own offset
// and size, to the top of the object's box as the main camera (the active
// camera tagged "MainCamera") shows it, so labels stand clear above the
// object however the camera looks at it. The label layout (LabelLayout.h)
// places every label once a frame, after the cameras have moved.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace render {
class Camera;
}

namespace race {

class WorldLabel : public engine::Component {
 public:
  // Where the object shows on the screen, 0..1 across and down: the middle
  // across, and the top and bottom of its box.
  struct Spot {
    float x = 0.5f;
    float top = 0.5f;
    float bottom = 0.5f;
  };

  glm::vec3 halfExtents{0.f};  // the object's box about its origin, in its own frame
  float lift = 0.3f;           // metres above the box's top, along world up
  float maxDistance = 180.f;   // from the camera, metres; farther away the label hides
  // Where the label goes (0..1 across and down the screen) while the camera
  // is inside the box or too close to show it; none: it hides then.
  std::optional<glm::vec2> whenInside;
  // Placed before the others and never moved: the others keep off it, or fade.
  bool foremost = false;
  // How high on the screen (0 the top, 1 the bottom) the label may reach, to
  // stay clear of what the HUD keeps along the top; a label that would reach
  // higher goes under its object instead, if there is room.
  float highest = 0.f;

  // Through the camera's projection times its view (for the screen's aspect,
  // made once a frame for every label); none while the object is behind the
  // camera, off the screen or too far away.
  std::optional<Spot> screenSpot(const render::Camera& camera, const glm::mat4& viewProjection) const;
};

}  // namespace race
