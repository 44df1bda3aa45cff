#pragma once
// Registers the game's three scenes with the engine.

namespace engine {
class Engine;
}

void registerGameScenes(engine::Engine& engine);
