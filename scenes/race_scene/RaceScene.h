/*
 * Declares the entry point that fills a scene with the race.
 */
#pragma once

struct GameAssets;

namespace engine {
class Scene;
}

void buildRaceScene(engine::Scene& scene, const GameAssets& assets);
