#pragma once
// The track sections of every level, built from the level files, with each
// level's spawn points and its computer drivers' path.
struct GameAssets;
class GPC;

namespace engine {
class Scene;
}

namespace race_scene {

// Fills AllLevels and the three spawn-point groups. False when the level to
// race cannot be built (its file is missing or has a mistake, logged).
bool addLevels(engine::Scene& scene, const GameAssets& assets, GPC& gpc);

}  // namespace race_scene
