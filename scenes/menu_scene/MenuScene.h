/*
 * Entry point for building the menu and garage into a scene.
 */
#pragma once

struct GameAssets;

namespace engine {
class Scene;
}

void buildMenuScene(engine::Scene& scene, const GameAssets& assets);
