#include "platform/minimap/MapProjection.h"

#include "platform/render/Camera.h"

namespace minimap {
namespace {

// Below this the camera is as good as level with the point.
constexpr float kMinDepth = 1e-4f;
// A heading shorter than this on the image has no readable way.
constexpr float kMinHeadingLength = 1e-6f;

}  // namespace

MapProjection::MapProjection(const render::Camera& camera, float aspect)
    : viewProjection_(camera.projectionMatrix(aspect) * camera.viewMatrix()), aspect_(aspect) {}

std::optional<glm::vec2> MapProjection::imagePoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.f);
  if (clip.w < kMinDepth) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Clip space has y up; the image has its first row at the top.
  return glm::vec2((ndc.x + 1.f) * 0.5f, (1.f - ndc.y) * 0.5f);
}

std::optional<glm::vec2> MapProjection::imageHeading(const glm::vec3& world, const glm::vec3& direction) const {
  const std::optional<glm::vec2> from = imagePoint(world);
  const std::optional<glm::vec2> to = imagePoint(world + direction);
  if (!from || !to) return std::nullopt;
  const glm::vec2 run = (*to - *from) * glm::vec2(aspect_, 1.f);
  const float length = glm::length(run);
  if (!(length > kMinHeadingLength)) return std::nullopt;
  return run / length;
}

}  // namespace minimap
