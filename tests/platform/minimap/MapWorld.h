#pragma once
// A race scene cut down to what the mini-map sees: the player's car and an
// opponent as bare transforms, the map following the player, and its HUD
// corner, stepped one frame at a time on a manual clock.
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/MiniMap.h"
#include "platform/minimap/MiniMapHud.h"

namespace testing_support {

struct MapWorld {
  explicit MapWorld(const minimap::MiniMapHudLayout& layout = {}) {
    engine.registerScene(0, "race", [this, layout](engine::Scene& scene) {
      player = &scene.createObject("Player");
      player->setTag("Player");
      opponent = &scene.createObject("Opponent");
      hudRoot = &scene.createObject("HUD");
      map = &scene.createObject("MiniMap").addComponent<minimap::MiniMap>();
      map->setTarget(player);
      hud = minimap::buildMiniMapHud(*hudRoot, *map, layout);
    });
    engine.loadSceneNow(0);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.advance(1.0 / 60.0);
      engine.frame();
    }
  }
  glm::vec3 cameraPosition() const { return map->transform().position(); }

  engine::ManualClock clock;
  engine::Engine engine{clock};
  engine::SceneObject* player = nullptr;
  engine::SceneObject* opponent = nullptr;
  engine::SceneObject* hudRoot = nullptr;
  minimap::MiniMap* map = nullptr;
  minimap::MiniMapHud hud;
};

}  // namespace testing_support
