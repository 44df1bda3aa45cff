#pragma once
// The track sections of every level, built from the level files, with each
// level's spawn points and its computer drivers' path.
#include <optional>

#include "scenes/levels/LevelFile.h"

struct GameAssets;
class GPC;

namespace engine {
class Scene;
}

namespace race_scene {

// Fills AllLevels and the three spawn-point groups. Gives the raced level as
// its file describes it; nothing when it cannot be built (its file is
// missing or has a mistake, logged).
std::optional<levels::LevelSpec> addLevels(engine::Scene& scene, const GameAssets& assets, GPC& gpc);

}  // namespace race_scene
