/*
 * Declares the splash scene's builder; GameAssets is only passed by reference here.
 */
#pragma once

struct GameAssets;

namespace engine {
class Scene;
}

void buildSplashScene(engine::Scene& scene, const GameAssets& assets);
