#pragma once
// What the menu's panels have in common: a canvas with a title, switched off
// until the controller shows it and listed in its AllPanels in build order,
// a back button, and buttons bound to the controller's operations.
#include <string>

#include "platform/ui/BoundAction.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class MainMenuController;

namespace menu_scene {

// The next entry of menu.AllPanels.
engine::SceneObject& panel(engine::Scene& scene, const char* name, const char* title, MainMenuController& menu);
// Top left: MainMenuController.Back.
void backButton(engine::SceneObject& panel, MainMenuController& menu);
// "MainMenuController.<name>" calling `operation`.
ui::BoundAction call(MainMenuController& menu, const char* name, void (MainMenuController::*operation)());

}  // namespace menu_scene
