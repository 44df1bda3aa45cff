#include "platform/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/minimap/MapProjection.h"

namespace minimap {
namespace {

// North up: a turn that lowers the nose by a right angle looks straight down
// with the world's +Z at the top of the picture and +X on its right.
const glm::quat kLookingDown = engine::Transform::fromEuler({90.f, 0.f, 0.f});
constexpr float kNearClip = 1.f;

bool refused(float height, const char* what, const engine::SceneObject& object) {
  if (std::isfinite(height)) return false;
  engine::Log::warning("minimap: " + std::string(what) + " of the MiniMap on '" + object.path() +
                       "' must be a number; it stays as it was");
  return true;
}

}  // namespace

MiniMap::MiniMap()
    : texture_(std::make_shared<render::RenderTexture>(settings.cornerTextureSide, settings.cornerTextureSide)) {}

void MiniMap::setMaxCameraHeight(float height) {
  if (refused(height, "the maximum camera height", object())) return;
  maxCameraHeight_ = std::max(height, kMinCameraHeight);
  height_ = std::min(height_, maxCameraHeight_);
}

void MiniMap::setCameraHeight(float height) {
  if (refused(height, "the camera height", object())) return;
  height_ = std::clamp(height, kMinCameraHeight, maxCameraHeight_);
}

void MiniMap::zoomIn() {
  setFullScreen(false);
  setCameraHeight(height_ - kZoomStep);
}

void MiniMap::zoomOut() {
  setFullScreen(false);
  setCameraHeight(height_ + kZoomStep);
}

void MiniMap::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (ui::RectTransform* rect = frame_.get()) {
    if (on) {
      cornerPlacement_ = placementOf(*rect);
      apply({glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(settings.fullScreenSide), glm::vec2(0.f)},
            *rect);
    } else {
      apply(cornerPlacement_, *rect);
    }
  }
  applyDisplaySize();
}

void MiniMap::track(engine::SceneObject& object, const glm::vec4& colour) {
  for (MapMarker& marker : markers_)
    if (marker.tracked() == &object) {
      marker.setColour(colour);
      return;
    }
  MapMarker& marker = markers_.emplace_back(object, colour);
  if (ui::Image* image = image_.get()) marker.attach(*image);
}

void MiniMap::setDisplay(ui::Canvas& canvas, ui::Image& image, ui::RectTransform* frame) {
  // The old display gets its corner back before the new one takes over.
  const bool wasFullScreen = fullScreen_;
  setFullScreen(false);
  canvas_.reset(&canvas);
  image_.reset(&image);
  frame_.reset(frame ? frame : image.object().getComponent<ui::RectTransform>());
  image.setTexture(texture_->id());
  for (MapMarker& marker : markers_) marker.attach(image);
  setFullScreen(wasFullScreen);
}

bool MiniMap::shown() const {
  const ui::Canvas* canvas = canvas_.get();
  const ui::Image* image = image_.get();
  return canvas && image && canvas->isActiveAndEnabled() && image->isActiveAndEnabled();
}

void MiniMap::onCreate() {
  render::Camera* camera = object().getComponent<render::Camera>();
  if (!camera) camera = &object().addComponent<render::Camera>();
  camera->setTargetTexture(texture_);
  // Nothing shows the texture until a frame finds the display shown.
  camera->setEnabled(false);
  camera_.reset(camera);
  transform().setRotation(kLookingDown);
  applyDisplaySize();
  follow();
}

void MiniMap::onStart() {
  if (startSetUp) startSetUp(*this);
}

void MiniMap::onLateUpdate() {
  follow();
  const bool drawing = shown();
  if (render::Camera* camera = camera_.get()) camera->setEnabled(drawing);
  if (drawing) placeMarkers();
}

void MiniMap::onDisable() {
  if (render::Camera* camera = camera_.get()) camera->setEnabled(false);
}

void MiniMap::follow() {
  if (render::Camera* camera = camera_.get()) {
    camera->setFieldOfView(settings.fieldOfView);
    camera->setClipPlanes(kNearClip, cameraHeight() + settings.depthBelowTarget);
  }
  const engine::SceneObject* target = target_.get();
  if (!target) return;
  transform().setPositionAndRotation(target->transform().position() + glm::vec3(0.f, cameraHeight(), 0.f),
                                     kLookingDown);
}

void MiniMap::placeMarkers() {
  const render::Camera* camera = camera_.get();
  if (!camera) return;
  // A destroyed object's dot goes too.
  std::erase_if(markers_, [this](const MapMarker& marker) {
    if (marker.tracked()) return false;
    if (engine::SceneObject* dot = marker.dot()) engine().destroy(*dot);
    return true;
  });
  const MapProjection projection(*camera, static_cast<float>(texture_->width()) / texture_->height());
  const engine::SceneObject* target = target_.get();
  for (MapMarker& marker : markers_) marker.place(projection, target && marker.tracked() == target);
}

void MiniMap::applyDisplaySize() {
  const int side = fullScreen_ ? settings.fullScreenTextureSide : settings.cornerTextureSide;
  texture_->resize(side, side);
}

MiniMap::Placement MiniMap::placementOf(const ui::RectTransform& rect) {
  return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.size(), rect.position()};
}

void MiniMap::apply(const Placement& placement, ui::RectTransform& rect) {
  rect.setAnchors(placement.anchorMin, placement.anchorMax);
  rect.setPivot(placement.pivot);
  rect.setSize(placement.size);
  rect.setPosition(placement.position);
}

}  // namespace minimap
