#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SplashScene.h"
#include "state/SceneIndex.h"

void registerGameScenes(engine::Engine& engine) {
  engine.registerScene(scene_index::Splash, "Splash", buildSplashScene);
  engine.registerScene(scene_index::Menu, "Menu", buildMenuScene);
  engine.registerScene(scene_index::Race, "Race", buildRaceScene);
}
