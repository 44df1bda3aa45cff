#pragma once
// How a scene's world looks beyond its objects: sky, fog, the ambient light
// when no sun is on, shadows. One per scene: scene.system<RenderSettings>().
#include <glm/glm.hpp>

#include "platform/engine/SceneSystem.h"

namespace engine {
class Scene;
}

namespace render {

// A gradient from the horizon up, and the sun where the scene's light comes
// from. Below the horizon there may be a ground far beneath everything,
// fields of grass and bare earth drawn with the sky at no cost of its own,
// lit and fogged like the world.
struct SkyLook {
  glm::vec3 top{0.25f, 0.5f, 0.9f};
  glm::vec3 horizon{0.75f, 0.85f, 0.95f};
  glm::vec3 sun{1.f, 0.92f, 0.75f};  // black: no sun drawn
  bool ground = false;
  float groundHeight = 0.f;
  glm::vec3 groundColour{0.3f, 0.46f, 0.24f};
};

// Linear fog from `start` to `end` (distance from the camera).
struct FogLook {
  bool enabled = false;
  glm::vec3 color{0.75f, 0.85f, 0.95f};
  float start = 80.f;
  float end = 400.f;
};

// One shadow map that follows the camera and covers what is near it.
struct ShadowLook {
  bool enabled = true;
  float distance = 60.f;  // across the covered area
  int resolution = 2048;
};

struct SceneLook {
  SkyLook sky;
  FogLook fog;
  ShadowLook shadows;
  glm::vec3 ambientWithoutSun{0.55f};
};

class RenderSettings : public engine::SceneSystem {
 public:
  explicit RenderSettings(engine::Scene&) {}
  SceneLook look;
};

}  // namespace render
