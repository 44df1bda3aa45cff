#pragma once
// Where world points show on the map image: the map camera's view and
// projection, read as fractions of the image from its top-left corner (x
// right, y down), the way UI anchors are written.
#include <optional>

#include <glm/glm.hpp>

namespace render {
class Camera;
}

namespace minimap {

class MapProjection {
 public:
  // `aspect`: the image's width over its height, as the camera draws it.
  MapProjection(const render::Camera& camera, float aspect);

  // None for a point level with or above the camera, which a view straight down cannot show.
  std::optional<glm::vec2> imagePoint(const glm::vec3& world) const;
  // The way a heading at a world point runs across the image, a unit vector
  // in the image's own proportions (x right, y down); none when the heading
  // runs along the view and so shows no way at all.
  std::optional<glm::vec2> imageHeading(const glm::vec3& world, const glm::vec3& direction) const;

 private:
  glm::mat4 viewProjection_;
  float aspect_;
};

}  // namespace minimap
