#include "scenes/race_scene/RaceLevels.h"

#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/CompleteCollider.h"
#include "race/FailCollider.h"
#include "race/GPC.h"
#include "race/PathTarget.h"
#include "scenes/GameAssets.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/LevelSky.h"
#include "scenes/levels/TrackBuilder.h"
#include "scenes/levels/TrackLook.h"
#include "state/MainMenuControllerState.h"

namespace race_scene {
namespace {

// A spawn point: named "0" (lower than any checkpoint, as the first respawn
// place), with its heading on child 0.
void addSpawnPoint(engine::SceneObject& group, const levels::SpawnFrame& frame) {
  engine::SceneObject& point = group.createChild("0");
  point.transform().setPositionAndRotation(frame.position, frame.rotation);
  engine::SceneObject& heading = point.createChild("Heading");
  heading.transform().setRotation(frame.rotation);
}

}  // namespace

std::optional<levels::LevelSpec> addLevels(engine::Scene& scene, const GameAssets& assets, GPC& gpc) {
  engine::SceneObject& players = scene.createObject("AllPositions");
  engine::SceneObject& firstOpponents = scene.createObject("AllEnemyPos1");
  engine::SceneObject& secondOpponents = scene.createObject("AllEnemyPos2");
  gpc.AllPositions = &players;
  gpc.AllEnemyPos1 = &firstOpponents;
  gpc.AllEnemyPos2 = &secondOpponents;

  // Every level has its section and its spawn points, so the controller finds
  // the raced one by its number; only the raced one is built.
  const int chosen = MainMenuControllerState::CurrentLevel;
  std::optional<levels::LevelSpec> raced;
  for (int level = 1; level <= assets.levels.count(); ++level) {
    std::string error;
    const auto spec = level == chosen ? levels::loadLevel(assets.levels.file(level), error) : std::nullopt;
    if (!spec) {
      if (level == chosen) engine::Log::error(error);
      gpc.AllLevels.push_back(nullptr);
      for (engine::SceneObject* group : {&players, &firstOpponents, &secondOpponents})
        group->createChild("level " + std::to_string(level) + " not built");
      continue;
    }
    const levels::BuiltTrack track =
        levels::buildTrack(scene, *spec, levels::TrackLook::forLevel(spec->look), level, /*active=*/false);
    levels::applyLevelSky(scene, spec->look, track.groundHeight);
    gpc.AllLevels.push_back(track.root);
    // The computer drivers' path lives in the section, so only the raced level's is found.
    engine::SceneObject& path = track.root->createChild("WaypointPath");
    path.addComponent<vehicle::WaypointPath>().setWaypoints(track.waypoints);
    path.getComponent<vehicle::WaypointPath>()->startHook = race::pathTargetHook;
    addSpawnPoint(players, track.spawns[levels::kPlayerSpawn]);
    addSpawnPoint(firstOpponents, track.spawns[levels::kFirstOpponentSpawn]);
    addSpawnPoint(secondOpponents, track.spawns[levels::kSecondOpponentSpawn]);
    track.finish->addComponent<CompleteCollider>();
    for (engine::SceneObject* volume : track.failVolumes) volume->addComponent<FailCollider>();
    raced = spec;
  }
  if (!raced) engine::Log::error("level " + std::to_string(chosen) + " cannot be raced");
  return raced;
}

}  // namespace race_scene
