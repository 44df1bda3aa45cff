#pragma once
// The race's mini-map: a camera looking straight down on its target from a
// height the player steps with zoom in and zoom out, drawn into a texture
// that an image in a corner of the HUD shows, with a dot for each tracked
// object. The map stays north up; the target's dot points the way it heads.
// The full-screen map shows the view from the maximum height over the whole
// screen, the race dimmed behind it and its buttons beside it.
//
// Put it on an object of its own: it moves that object and keeps a
// render::Camera on it, which draws only while the display's canvas and image
// are shown, so a hidden map costs nothing. Its late per-frame work follows
// the target (after the cars have moved) and, while shown, places the dots.
// Without a target (none set, or destroyed) the camera stays where it was.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace minimap {

class MiniMap : public engine::Component {
 public:
  using Hook = std::function<void(MiniMap&)>;

  static constexpr float kMinCameraHeight = 50.f;
  static constexpr float kZoomStep = 50.f;
  static constexpr float kDefaultMaxCameraHeight = 350.f;
  static constexpr float kDefaultCameraHeight = 150.f;

  struct Settings {
    float fieldOfView = 60.f;         // degrees; the ground shown across is 2 * height * tan(half of it)
    float depthBelowTarget = 500.f;   // how far below the target the map still draws the world
    float fullScreenMargin = 24.f;    // reference units from the screen's edges to the full-screen map
    float fullScreenGap = 12.f;       // reference units between the full-screen map and its buttons
    int cornerTextureSide = 256;      // pixels of the texture in the corner
    int fullScreenTextureSide = 512;  // pixels down the texture while full screen; across follows its shape
    // Frames between redraws of the picture: from up there the world hardly
    // moves in a frame, and the dots are placed every frame anyway.
    int redrawInterval = 3;
  };

  MiniMap();

  // The object the map follows; null when none was set or it is destroyed.
  engine::SceneObject* target() const { return target_.get(); }
  void setTarget(engine::SceneObject* target) { target_.reset(target); }

  // The ceiling of the zoom steps and the height of the full-screen map.
  float maxCameraHeight() const { return maxCameraHeight_; }
  // Never below the minimum height; brings the player's height down to it
  // when it was higher. A value that is not a number is refused (and logged).
  void setMaxCameraHeight(float height);
  // The height the map is seen from now: the player's, or the maximum while full screen.
  float cameraHeight() const { return fullScreen_ ? maxCameraHeight_ : height_; }
  // The player's height, kept between the minimum and the maximum; a value
  // that is not a number is refused (and logged).
  void setCameraHeight(float height);

  // One step down (closer) or up (farther). Either ends the full-screen map
  // first, so the player sees the step.
  void zoomIn();
  void zoomOut();

  bool fullScreen() const { return fullScreen_; }
  // Full screen shows the map from the maximum height filling the screen but
  // for a margin and, at its right, the column of its buttons; leaving it
  // brings back the player's height and the corner.
  void setFullScreen(bool on);
  void toggleFullScreen() { setFullScreen(!fullScreen_); }

  // Shows a dot in this colour for the object while it is active; tracking it
  // again only changes the colour. A destroyed object's dot goes with it.
  void track(engine::SceneObject& object, const glm::vec4& colour);
  const std::vector<MapMarker>& markers() const { return markers_; }

  // Where the map shows: the image that gets the texture and the dots, the
  // canvas it is on, and the frame that the full-screen map moves and
  // enlarges (none: the image's own placement).
  void setDisplay(ui::Canvas& canvas, ui::Image& image, ui::RectTransform* frame = nullptr);
  // What the full-screen map brings along: the map's buttons, moved to the top
  // right beside it, and a backdrop over the race, shown only while full screen.
  void setFullScreenParts(ui::RectTransform* buttons, engine::SceneObject* backdrop);

  const std::shared_ptr<render::RenderTexture>& texture() const { return texture_; }
  // The camera on the map's object, once the map has been created.
  render::Camera* camera() const { return camera_.get(); }
  // Whether the display is shown now, and so whether the camera draws.
  bool shown() const;

  Settings settings;
  // Runs in the start work, before the first frame: where a game points the
  // map at its player and sets the level's maximum height.
  Hook startSetUp;

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
  void onDisable() override;

 private:
  struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{0.f};
    glm::vec2 position{0.f};
  };
  static Placement placementOf(const ui::RectTransform& rect);
  static void apply(const Placement& placement, ui::RectTransform& rect);

  void follow();
  void placeMarkers();
  void applyDisplaySize();
  void placeFullScreen();

  engine::Weak<engine::SceneObject> target_;
  float maxCameraHeight_ = kDefaultMaxCameraHeight;
  float height_ = kDefaultCameraHeight;
  bool fullScreen_ = false;
  Placement cornerPlacement_;   // the frame's own, kept while the full-screen map has moved it
  Placement buttonsPlacement_;  // the buttons' own, likewise

  std::shared_ptr<render::RenderTexture> texture_;
  engine::Weak<render::Camera> camera_;
  engine::Weak<ui::Canvas> canvas_;
  engine::Weak<ui::Image> image_;
  engine::Weak<ui::RectTransform> frame_;  // what the full-screen map moves and enlarges
  engine::Weak<ui::RectTransform> buttons_;
  engine::Weak<engine::SceneObject> backdrop_;
  std::vector<MapMarker> markers_;
};

}  // namespace minimap
