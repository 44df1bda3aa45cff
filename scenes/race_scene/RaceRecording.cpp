/*
 * Sets the race up either to be played from a requested replay or to be recorded from its start,
 * never both.
 */
#include "scenes/race_scene/RaceRecording.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "replay/LevelFingerprint.h"
#include "replay/RaceRecorder.h"
#include "replay/ReplayControl.h"
#include "replay/ReplayPlayer.h"
#include "scenes/GameAssets.h"
#include "state/MainMenuControllerState.h"

namespace race_scene {

void addRaceRecording(engine::Scene& scene, const GameAssets& assets) {
  engine::Engine& engine = scene.engine();
  if (std::shared_ptr<const replay::Recording> replay = engine.service<replay::ReplayControl>().takeRequest()) {
    replay::ReplayPlayer::add(scene, std::move(replay));
    return;
  }
  // Reads the chosen level's number here, so it must be settled before this call. The fingerprint
  // goes into the captured start of the race.
  const uint64_t level = replay::levelFingerprint(assets.levels.file(MainMenuControllerState::CurrentLevel));
  scene.createObject("RaceRecorder").addComponent<replay::RaceRecorder>(replay::RaceStart::capture(engine, level));
}

}  // namespace race_scene
