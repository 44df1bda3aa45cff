/*
 * Declares the function that puts the race's objects into a scene.
 */
#pragma once

namespace engine {
class Scene;
}

void buildRaceScene(engine::Scene& scene);
