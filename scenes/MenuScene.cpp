#include "scenes/MenuScene.h"

#include "platform/engine/Scene.h"

// The menu and garage; filled in by the menu work.
void buildMenuScene(engine::Scene& scene, const GameAssets& assets) { scene.createObject("MainMenu"); }
