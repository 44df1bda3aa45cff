/*
 * Gives the engine one builder for each scene, under its scene_index constant and a name. The
 * lambdas only pass on the scene they are handed, together with the shared assets.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/SplashScene.h"
#include "scenes/menu_scene/MenuScene.h"
#include "scenes/race_scene/RaceScene.h"
#include "state/SceneIndex.h"

void registerGameScenes(engine::Engine& engine, const GameAssets& assets) {
  engine.registerScene(scene_index::Splash, "Splash", [&assets](engine::Scene& s) { buildSplashScene(s, assets); });
  engine.registerScene(scene_index::Menu, "Menu", [&assets](engine::Scene& s) { buildMenuScene(s, assets); });
  engine.registerScene(scene_index::Race, "Race", [&assets](engine::Scene& s) { buildRaceScene(s, assets); });
}
