#pragma once
// Registers the game's three scenes with the engine.

struct GameAssets;

namespace engine {
class Engine;
}

// The builders keep a reference to the assets, which must outlive the engine's scenes.
void registerGameScenes(engine::Engine& engine, const GameAssets& assets);
