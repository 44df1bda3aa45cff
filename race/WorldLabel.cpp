/*
 * Finds where on the screen a label for this object belongs by projecting its box: x from a point
 * above the centre, top and bottom from the box's corners. An object that is too far or off the
 * screen gives nothing, and a point too near or behind the camera gives the whenInside spot, if
 * set.
 */
#include "race/WorldLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace race {

std::optional<WorldLabel::Spot> WorldLabel::screenSpot(const render::Camera& camera,
                                                       const glm::mat4& viewProjection) const {
  const engine::Transform& t = transform();
  const glm::vec3 at = t.position();
  // Written as a negated <= so that a NaN distance is refused as well.
  if (!(glm::distance(at, camera.transform().position()) <= maxDistance)) return std::nullopt;
  auto project = [&](const glm::vec3& world, glm::vec2& out) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    // This must come before the divide: a point behind the camera has a negative w and would land
    // mirrored on the screen.
    if (clip.w < camera.nearClip()) return false;
    // Maps -1..1 to 0..1 with y running down, so a clip y / w of 1 becomes 0, the top edge.
    out = glm::vec2(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
    return true;
  };
  const auto inside = [this]() -> std::optional<Spot> {
    if (!whenInside) return std::nullopt;
    return Spot{whenInside->x, whenInside->y, whenInside->y};
  };
  glm::vec2 centre;
  if (!project(at + glm::vec3(0.f, halfExtents.y + lift, 0.f), centre)) return inside();
  Spot spot{centre.x, centre.y, centre.y};
  const glm::mat4 toWorld = t.localToWorld();
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f})
      for (float z : {-1.f, 1.f}) {
        glm::vec2 corner;
        const glm::vec3 local = halfExtents * glm::vec3(x, y, z);
        // The lift is added in world space after the object's rotation, and only to the corners
        // with positive local y, so it stretches the box instead of moving it.
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.f)) + glm::vec3(0.f, y > 0.f ? lift : 0.f, 0.f);
        // A corner behind the camera: it is inside the box, or nearly.
        if (!project(world, corner)) return inside();
        spot.top = std::min(spot.top, corner.y);
        spot.bottom = std::max(spot.bottom, corner.y);
      }
  // Sideways only the centre point counts, while vertically a box that still partly overlaps the
  // screen keeps its label.
  if (spot.x < 0.f || spot.x > 1.f || spot.top > 1.f || spot.bottom < 0.f) return std::nullopt;
  return spot;
}

}  // namespace race
