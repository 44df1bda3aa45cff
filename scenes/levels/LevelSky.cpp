#include "scenes/levels/LevelSky.h"

#include "platform/engine/Scene.h"
#include "platform/render/RenderSettings.h"

namespace levels {

void applyLevelSky(engine::Scene& scene, const LevelLook& look) {
  render::SceneLook& world = scene.system<render::RenderSettings>().look;
  world.sky.top = look.skyTop;
  world.sky.horizon = look.skyHorizon;
  world.fog.enabled = true;
  world.fog.color = look.fog;
  world.fog.start = look.fogStart;
  world.fog.end = look.fogEnd;
  world.ambientWithoutSun = look.shade;
}

}  // namespace levels
