#pragma once
// The menu's panels, built as canvases over the garage's 3D view, with every
// button bound to its operation of the menu controller or the garage.
struct GameAssets;

namespace engine {
class Scene;
}
class MainMenuController;
class VehicleGarage;

namespace menu_scene {

// Fills the controller's and the garage's scene references as it goes.
void buildMainPanels(engine::Scene& scene, const GameAssets& assets, MainMenuController& menu);
void buildGaragePanel(engine::Scene& scene, MainMenuController& menu, VehicleGarage& garage);
void buildLevelPanel(engine::Scene& scene, const GameAssets& assets, MainMenuController& menu);
// The panels after the garage and the levels: settings, exit, loading, consent.
void buildOtherPanels(engine::Scene& scene, MainMenuController& menu);

}  // namespace menu_scene
