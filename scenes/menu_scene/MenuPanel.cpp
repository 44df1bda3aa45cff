/*
 * Gives the menu's panels their shared frame and ties buttons to the controller. Panels are
 * registered in the order panel() is called, so adding or moving a call shifts the positions of
 * the later ones.
 */
#include "scenes/menu_scene/MenuPanel.h"

#include "menu/MainMenuController.h"
#include "platform/engine/SceneObject.h"
#include "scenes/UiBuilder.h"

namespace menu_scene {

using uibuild::Place;

engine::SceneObject& panel(engine::Scene& scene, const char* name, const char* title, MainMenuController& menu) {
  engine::SceneObject& root = uibuild::canvas(scene, name, 1);
  // A null title leaves the panel without a heading.
  if (title)
    uibuild::text(root, "Title", title, 64.f, Place::at({0.5f, 0.f}, {900.f, 90.f}, {0.f, 70.f}),
                  ui::HorizontalAlign::Centre, glm::vec4(1.f, 0.8f, 0.15f, 1.f));
  root.setActive(false);
  menu.AllPanels.push_back(&root);
  return root;
}

void backButton(engine::SceneObject& panel, MainMenuController& menu) {
  uibuild::button(panel, "BackButton", "Back", Place::at({0.f, 0.f}, {150.f, 64.f}, {100.f, 50.f}),
                  call(menu, "Back", &MainMenuController::Back), glm::vec4(0.85f, 0.87f, 0.92f, 1.f));
}

ui::BoundAction call(MainMenuController& menu, const char* name, void (MainMenuController::*operation)()) {
  // The action keeps a reference to menu, so the controller must outlive the button.
  return ui::BoundAction(std::string("MainMenuController.") + name, [&menu, operation] { (menu.*operation)(); });
}

}  // namespace menu_scene
