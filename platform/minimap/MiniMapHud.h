#pragma once
// The mini-map's corner of the HUD, built in code: a canvas object holding a
// framed map image and, beside it, a row of the zoom-in, zoom-out and
// full-screen buttons (drawn icons), bound to the map's operations by name so
// automation can press them, and the backdrop the full-screen map dims the
// race with.
// The builder hands the display to the map; the game switches the canvas
// component on and off to show and hide the whole map.
#include <string>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Canvas;
class Image;
}  // namespace ui

namespace minimap {

class MiniMap;

inline constexpr const char* kZoomInAction = "MiniMap.ZoomIn";
inline constexpr const char* kZoomOutAction = "MiniMap.ZoomOut";
inline constexpr const char* kFullScreenAction = "MiniMap.FullScreen";

// Sizes are in the canvas's reference units.
struct MiniMapHudLayout {
  std::string name = "MinMap";
  int sortOrder = 0;
  glm::vec2 corner{1.f, 0.f};  // the screen corner it sits in, (0, 0) top-left .. (1, 1) bottom-right
  glm::vec2 margin{16.f};      // from the screen's edges
  float mapSide = 220.f;       // the frame, which is square like the map
  float border = 4.f;          // the frame around the image
  glm::vec2 buttonSize{56.f, 44.f};
  float gap = 8.f;  // between the frame and the buttons, and between buttons
  glm::vec4 frameColour{0.06f, 0.08f, 0.14f, 0.88f};
  glm::vec4 buttonColour{0.98f, 0.62f, 0.12f, 1.f};
  glm::vec4 labelColour{0.08f, 0.06f, 0.04f, 1.f};  // the buttons' icons
  glm::vec4 backdropColour{0.02f, 0.03f, 0.06f, 0.6f};  // over the race behind the full-screen map
};

// What the builder made; every pointer is set.
struct MiniMapHud {
  engine::SceneObject* canvasObject = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::Image* frame = nullptr;
  ui::Image* map = nullptr;
  ui::Button* zoomIn = nullptr;
  ui::Button* zoomOut = nullptr;
  ui::Button* fullScreen = nullptr;
};

// Makes the canvas object as a child of `canvasParent` and shows `map` on it.
MiniMapHud buildMiniMapHud(engine::SceneObject& canvasParent, MiniMap& map, const MiniMapHudLayout& layout = {});

}  // namespace minimap
