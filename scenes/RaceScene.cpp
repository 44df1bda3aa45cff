#include "scenes/RaceScene.h"

#include "platform/engine/Scene.h"

// The race; filled in by the race work.
void buildRaceScene(engine::Scene& scene, const GameAssets& assets) { scene.createObject("GamePlayController"); }
