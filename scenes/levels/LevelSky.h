#pragma once
// A level's sky, fog and shade on the scene that races it.
#include "scenes/levels/LevelFile.h"

namespace engine {
class Scene;
}

namespace levels {

void applyLevelSky(engine::Scene& scene, const LevelLook& look, float groundHeight);

}  // namespace levels
