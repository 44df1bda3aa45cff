/*
 * Runs the map's camera: onCreate() sets it up, and each late update moves it over the target,
 * lets it draw only while the display is shown, and then places the dots through that same camera.
 * Full screen affects the camera height, the placement of frame and buttons, the backdrop and the
 * texture's shape, so setFullScreen() switches them together. A change of display or parts goes
 * back to the corner first and returns afterwards. The target, the camera and the UI parts are
 * held weakly and may vanish between frames.
 */
#include "platform/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/minimap/MapProjection.h"

namespace minimap {
namespace {

// North up: a turn that lowers the nose by a right angle looks straight down
// with the world's +Z at the top of the picture and +X on its right.
const glm::quat kLookingDown = engine::Transform::fromEuler({90.f, 0.f, 0.f});
constexpr float kNearClip = 1.f;

// Turns away infinity as well as NaN. The setters ask this before they touch a height, since
// std::clamp would let a NaN through and it would then stay in every later zoom step.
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
  // Raising the maximum to the minimum first keeps the range in setCameraHeight() valid, as
  // std::clamp needs its low end not above its high end. Asked for 20, the maximum becomes 50 and
  // a player's height of 150 comes down to 50.
  maxCameraHeight_ = std::max(height, kMinCameraHeight);
  height_ = std::min(height_, maxCameraHeight_);
}

void MiniMap::setCameraHeight(float height) {
  if (refused(height, "the camera height", object())) return;
  height_ = std::clamp(height, kMinCameraHeight, maxCameraHeight_);
}

void MiniMap::zoomIn() {
  setFullScreen(false);
  // Steps from the player's own height, which full screen leaves untouched: from 150 this gives
  // 100, even if the full-screen map was just seen from 350.
  setCameraHeight(height_ - kZoomStep);
}

void MiniMap::zoomOut() {
  setFullScreen(false);
  setCameraHeight(height_ + kZoomStep);
}

void MiniMap::setFullScreen(bool on) {
  // Needed for more than speed: a repeated call while full screen would save the stretched
  // placement as the corner's, and the way back would be lost.
  if (on == fullScreen_) return;
  fullScreen_ = on;
  ui::RectTransform* rect = frame_.get();
  ui::RectTransform* buttons = buttons_.get();
  if (on) {
    if (rect) cornerPlacement_ = placementOf(*rect);
    if (buttons) buttonsPlacement_ = placementOf(*buttons);
    placeFullScreen();
  } else {
    if (rect) apply(cornerPlacement_, *rect);
    if (buttons) apply(buttonsPlacement_, *buttons);
  }
  if (engine::SceneObject* backdrop = backdrop_.get()) backdrop->setActive(on);
  applyDisplaySize();
}

void MiniMap::placeFullScreen() {
  const float m = settings.fullScreenMargin;
  // With the default margin and gap and buttons 100 wide, the column is 112. The frame is then 48
  // + 112 = 160 narrower than the screen and shifted 56 to the left, which leaves 24 free on its
  // left and 136 on its right.
  float column = 0.f;
  if (ui::RectTransform* buttons = buttons_.get()) {
    column = buttons->size().x + settings.fullScreenGap;
    apply({glm::vec2(1.f, 0.f), glm::vec2(1.f, 0.f), glm::vec2(1.f, 0.f), buttons->size(), glm::vec2(-m, m)}, *buttons);
  }
  // Stretched over the screen, less the margins and the buttons' column on the right.
  if (ui::RectTransform* rect = frame_.get())
    apply({glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f), glm::vec2(-2.f * m - column, -2.f * m),
           glm::vec2(-column * 0.5f, 0.f)},
          *rect);
}

void MiniMap::setFullScreenParts(ui::RectTransform* buttons, engine::SceneObject* backdrop) {
  const bool wasFullScreen = fullScreen_;
  // Leaving first puts the old buttons back and switches the old backdrop off; entering again
  // saves the new buttons' own placement before moving them.
  setFullScreen(false);
  buttons_.reset(buttons);
  backdrop_.reset(backdrop);
  if (backdrop) backdrop->setActive(false);
  setFullScreen(wasFullScreen);
}

void MiniMap::track(engine::SceneObject& object, const glm::vec4& colour) {
  for (MapMarker& marker : markers_)
    if (marker.tracked() == &object) {
      marker.setColour(colour);
      return;
    }
  MapMarker& marker = markers_.emplace_back(object, colour);
  // Without a display the marker waits in the list until setDisplay() attaches it.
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
  // From up there the cars are dots, which the map draws itself, and the
  // shadows round the player a speck.
  camera->setDrawsDetails(false);
  camera->setDrawsShadows(false);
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
  // A resized window changes the full-screen map's shape.
  if (fullScreen_) applyDisplaySize();
  // Has to come before placeMarkers(), which projects through the camera moved here; the other way
  // round the dots would be placed from last frame's view.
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
    camera->setRedrawInterval(settings.redrawInterval);
    // The far plane is measured from the camera, so the height is added: at 150 with the default
    // depth it lies 650 away, 500 below the target.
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
    // The marker holds its dot only weakly, so dropping the marker alone would leave the dot on
    // the image.
    if (marker.tracked()) return false;
    if (engine::SceneObject* dot = marker.dot()) engine().destroy(*dot);
    return true;
  });
  // The cast keeps the division from being done in whole numbers, where 910 / 512 would give 1.
  const MapProjection projection(*camera, static_cast<float>(texture_->width()) / texture_->height());
  const engine::SceneObject* target = target_.get();
  for (MapMarker& marker : markers_) marker.place(projection, target && marker.tracked() == target);
}

void MiniMap::applyDisplaySize() {
  if (!fullScreen_) {
    texture_->resize(settings.cornerTextureSide, settings.cornerTextureSide);
    return;
  }
  // The picture takes the shape the stretched frame has on this screen, so nothing is squeezed.
  float aspect = 1.f;
  const ui::Canvas* canvas = canvas_.get();
  const ui::RectTransform* rect = frame_.get();
  if (canvas && rect) {
    // The frame is resolved against the whole canvas, which fits a frame whose parent fills that
    // canvas.
    const glm::vec2 screen = engine().service<input::Input>().windowSize();
    const ui::Rect shown = rect->resolve({glm::vec2(0.f), canvas->scaler().canvasSize(screen)});
    if (shown.size.x > 0.f && shown.size.y > 0.f) aspect = shown.size.x / shown.size.y;
  }
  const int down = settings.fullScreenTextureSide;
  // At 16:9 a height of 512 gives 910 across. Without a display, or with an empty frame, the
  // aspect stays 1 and the texture is square.
  texture_->resize(static_cast<int>(std::lround(static_cast<float>(down) * aspect)), down);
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
