#include "scenes/menu_scene/MenuScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/UiBuilder.h"
#include "state/SceneIndex.h"

// The menu and garage; until the menu work fills it, a title and a button
// that starts the race.
void buildMenuScene(engine::Scene& scene, const GameAssets& assets) {
  using uibuild::Place;
  engine::SceneObject& canvas = uibuild::canvas(scene, "MainMenu", 0);
  uibuild::image(canvas, "Backdrop", Place::fill(), glm::vec4(0.08f, 0.12f, 0.24f, 1.f));
  uibuild::text(canvas, "Title", "Gravadrome", 96.f, Place::at({0.5f, 0.3f}, {1000.f, 140.f}));
  engine::Engine& engine = scene.engine();
  uibuild::button(canvas, "PlayButton", "Play", Place::at({0.5f, 0.65f}, {320.f, 96.f}),
                  ui::BoundAction("MainMenuController.Play", [&engine] { engine.loadScene(scene_index::Race); }));
}
