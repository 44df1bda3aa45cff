#include "race/WorldLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace race {

std::optional<glm::vec2> WorldLabel::screenPoint(const render::Camera& camera, float aspect) const {
  const engine::Transform& t = transform();
  if (!(glm::distance(t.position(), camera.transform().position()) <= maxDistance)) return std::nullopt;
  const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
  auto project = [&](const glm::vec3& world, glm::vec2& out) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    if (clip.w < camera.nearClip()) return false;
    out = glm::vec2(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
    return true;
  };
  glm::vec2 centre;
  if (!project(t.position() + glm::vec3(0.f, halfExtents.y + lift, 0.f), centre)) return whenInside;
  float top = centre.y;
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f})
      for (float z : {-1.f, 1.f}) {
        glm::vec2 corner;
        const glm::vec3 world = t.transformPoint(halfExtents * glm::vec3(x, y, z)) + glm::vec3(0.f, lift, 0.f);
        // A corner behind the camera: it is inside the box, or nearly.
        if (!project(world, corner)) return whenInside;
        top = std::min(top, corner.y);
      }
  if (centre.x < 0.f || centre.x > 1.f || top > 1.f || centre.y < 0.f) return std::nullopt;
  return glm::vec2(centre.x, std::max(top, 0.f));
}

}  // namespace race
