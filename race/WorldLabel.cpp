#include "race/WorldLabel.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace race {
namespace {

// The screen's shape (a run without a window has the UI's reference screen).
float screenAspect(const input::Input& input) {
  const glm::vec2 screen = input.windowSize();
  return screen.y > 0.f ? screen.x / screen.y : 1.f;
}

}  // namespace

const render::Camera* WorldLabel::mainCamera() {
  const render::Camera* kept = camera_.get();
  if (kept && kept->isActiveAndEnabled()) return kept;
  // Looked up again only when the kept one is gone: a lookup walks the whole scene.
  engine::SceneObject* tagged = engine().findWithTag(render::Camera::kMainCameraTag);
  camera_.reset(tagged ? tagged->getComponent<render::Camera>() : nullptr);
  return camera_.get();
}

std::optional<glm::vec2> WorldLabel::screenPoint() {
  const render::Camera* camera = mainCamera();
  if (!camera) return std::nullopt;
  const glm::vec3 point = transform().position() + glm::vec3(0.f, lift, 0.f);
  if (!(glm::distance(point, camera->transform().position()) <= maxDistance)) return std::nullopt;
  const glm::vec4 clip = camera->projectionMatrix(screenAspect(engine().service<input::Input>())) * camera->viewMatrix() * glm::vec4(point, 1.f);
  if (clip.w < camera->nearClip()) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  if (std::abs(ndc.x) > 1.f || std::abs(ndc.y) > 1.f) return std::nullopt;
  return glm::vec2(0.5f + 0.5f * ndc.x, 0.5f - 0.5f * ndc.y);
}

void WorldLabel::onLateUpdate() {
  auto* canvas = object().getComponent<ui::Canvas>();
  if (!canvas) return;
  const std::optional<glm::vec2> at = screenPoint();
  canvas->setEnabled(at.has_value());
  if (!at) return;
  for (engine::SceneObject* element : object().children())
    if (auto* place = element->getComponent<ui::RectTransform>()) place->setAnchor(*at);
}

}  // namespace race
