/*
 * Gives the map its target, its height ceiling and a coloured marker for each car, all found by
 * tag.
 */
#include "race/MiniMapSetUp.h"

#include "platform/engine/Engine.h"
#include "platform/minimap/MiniMap.h"
#include "state/MainMenuControllerState.h"

namespace race {

void setUpMiniMap(minimap::MiniMap& map) {
  engine::Engine& engine = map.engine();
  engine::SceneObject* player = engine.findWithTag("Player");
  map.setTarget(player);
  map.setMaxCameraHeight(MainMenuControllerState::CurrentLevel == kBigLevel ? kBigLevelMapCeiling : kMapCeiling);
  // Marking takes a reference, so it needs a player, whereas the target above may be null.
  if (player) map.track(*player, glm::vec4(1.f, 0.85f, 0.1f, 1.f));
  for (engine::SceneObject* opponent : engine.findAllWithTag("Enemy")) map.track(*opponent, glm::vec4(1.f, 0.2f, 0.2f, 1.f));
}

}  // namespace race
