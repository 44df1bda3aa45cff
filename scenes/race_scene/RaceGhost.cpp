/*
 * Adds the best run's ghost to the race: the first function decides whether there is one to show,
 * and the second makes the object and hands it the recorded track to drive.
 */
#include "scenes/race_scene/RaceGhost.h"

#include <algorithm>

#include "cars/CarCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "replay/GhostCar.h"
#include "replay/Recording.h"
#include "replay/ReplayControl.h"
#include "scenes/race_scene/CarLook.h"
#include "state/GhostSetting.h"
#include "state/MainMenuControllerState.h"

namespace race_scene {

void addGhost(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  if (!ghost_setting::on(engine.prefs())) return;
  const replay::Recording* best = engine.service<replay::ReplayControl>().bestRun(MainMenuControllerState::CurrentLevel);
  if (best && !best->poses.empty()) addGhost(scene, best->poses, best->start.vehicle);
}

engine::SceneObject& addGhost(engine::Scene& scene, const replay::PoseTrack& track, int vehicle) {
  const auto& cars = cars::CarCatalog::playerCars();
  // A vehicle number outside the catalogue is brought to its nearest car, so with four cars 7
  // becomes 3 and -1 becomes 0.
  const size_t car = static_cast<size_t>(std::clamp(vehicle, 0, static_cast<int>(cars.size()) - 1));
  engine::SceneObject& ghost = scene.createObject("Ghost");
  // Starts at the first recorded pose; an empty track has none, so the object keeps the placement
  // it was created with.
  if (!track.empty()) {
    ghost.transform().setPosition(track.poses().front().position);
    ghost.transform().setRotation(track.poses().front().rotation);
  }
  addGhostLook(ghost, cars[car]);
  ghost.addComponent<replay::GhostCar>().setTrack(track);
  return ghost;
}

}  // namespace race_scene
