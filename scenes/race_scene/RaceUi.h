#pragma once
// The race's screens: the HUD (driving), the countdown and the four panels
// (win, fail, pause, loading), with the names automation and tests rely on.
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace ui {
class DragSurface;
class Text;
}  // namespace ui
namespace vehicle {
class DrivingButtons;
}
namespace race {
class RaceClock;
}
struct GameAssets;
class GPC;
class NewTiltControl;

namespace race_scene {

struct RaceUi {
  std::vector<engine::SceneObject*> panels;  // win, fail, pause, loading, HUD
  engine::SceneObject* hud = nullptr;
  engine::SceneObject* counter = nullptr;
  engine::SceneObject* infinite = nullptr;
  engine::SceneObject* nosButton = nullptr;
  engine::SceneObject* nosBar = nullptr;
  engine::SceneObject* starParent = nullptr;
  std::vector<engine::SceneObject*> stars;
  ui::Text* livesText = nullptr;
  ui::Text* nosCollectedText = nullptr;
  ui::Text* positionText = nullptr;
  ui::Text* failReasonText = nullptr;
  vehicle::DrivingButtons* controls = nullptr;
  ui::DragSurface* viewDrag = nullptr;  // over the 3D view, under the controls
  race::RaceClock* clock = nullptr;     // the race time, which the win and fail panels show too
};

// Buttons call into the race controller and the pitch buttons' component,
// which live on "GamePlayController" and must exist before this runs.
RaceUi buildRaceUi(engine::Scene& scene, const GameAssets& assets, GPC& controller, NewTiltControl& pitch);

}  // namespace race_scene
