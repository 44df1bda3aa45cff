#include "scenes/menu_scene/MenuScene.h"

#include "menu/MainMenuController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/RewardParts.h"
#include "scenes/menu_scene/GarageStage.h"
#include "scenes/menu_scene/MenuUi.h"

// The menu and garage: the turntable in its lit 3D view behind the panels.
// The controller comes first so its object is the scene's first; its scene
// start runs once the whole scene is built.
void buildMenuScene(engine::Scene& scene, const GameAssets& assets) {
  auto& menu = scene.createObject(MainMenuController::kObjectName).addComponent<MainMenuController>();
  VehicleGarage& garage = menu_scene::buildGarageStage(scene);
  menu_scene::buildMainPanels(scene, assets, menu);
  menu_scene::buildGaragePanel(scene, menu, garage);
  menu_scene::buildLevelPanel(scene, assets, menu);
  menu_scene::buildOtherPanels(scene, menu);
  reward_parts::addAdInitializer(scene);
  reward_parts::addCoinCredit(scene, *menu.Coins->getComponent<ui::Text>(), assets.clips);
}
