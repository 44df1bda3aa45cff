#include "scenes/levels/LevelSky.h"

#include "platform/engine/Scene.h"
#include "platform/render/RenderSettings.h"

namespace levels {

void applyLevelSky(engine::Scene& scene, const LevelLook& look, float groundHeight) {
  render::SceneLook& world = scene.system<render::RenderSettings>().look;
  world.sky.top = look.skyTop;
  world.sky.horizon = look.skyHorizon;
  world.fog.enabled = true;
  world.fog.color = look.fog;
  world.fog.start = look.fogStart;
  world.fog.end = look.fogEnd;
  world.ambientWithoutSun = look.shade;
  // The ground far below is drawn by the sky pass where a view ray meets it.
  world.sky.ground = true;
  world.sky.groundHeight = groundHeight;
  world.sky.groundColour = look.ground;
}

}  // namespace levels
