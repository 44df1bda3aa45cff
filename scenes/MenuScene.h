/*
 * Declares the function that puts the menu's objects into a scene.
 */
#pragma once

namespace engine {
class Scene;
}

void buildMenuScene(engine::Scene& scene);
