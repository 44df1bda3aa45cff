#pragma once
// The real race scene, headless: the game's scenes on an engine with a
// manual clock, the level files of the source tree, and helpers to step
// time and move cars about.
#include <gtest/gtest.h>

#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "race/GPC.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "state/ClassWideRegister.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

class RaceWorld : public ::testing::Test {
 public:
  // Made once: synthesising the clips is the slow part of building a race.
  static const audio::ClipLibrary& sharedClips() {
    static const audio::ClipLibrary clips;
    return clips;
  }

  // The race whose end state is pinned (level 1 in car 1), loaded into an
  // engine of the caller's own, so nothing of an earlier race carries over.
  static void loadPinnedRace(engine::Engine& engine) {
    static const GameAssets pinnedAssets{sharedClips(), levels::LevelRoster::scan(GD_SOURCE_ASSETS "/levels")};
    resetClassWideState();
    registerGameScenes(engine, pinnedAssets);
    MainMenuControllerState::CurrentLevel = 1;
    MainMenuControllerState::CurrentVehicle = 1;
    engine.loadSceneNow(scene_index::Race);
  }

 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  RaceWorld() : engine(clock, 7) {
    // The colour-sweep sign logs every frame, as it should; the tests read the log only through captures.
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    resetClassWideState();
    registerGameScenes(engine, assets);
  }

  void startRace(int level, int vehicle = 0) {
    MainMenuControllerState::CurrentLevel = level;
    MainMenuControllerState::CurrentVehicle = vehicle;
    engine.loadSceneNow(scene_index::Race);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(kFrame);
      engine.frame();
    }
  }
  void realSeconds(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Runs until the countdown is over and the race is on.
  void throughCountdown() { realSeconds(3.6); }

  GPC& gpc() { return *engine.find(GPC::kObjectName)->getComponent<GPC>(); }
  engine::SceneObject& object(const char* path) {
    engine::SceneObject* found = engine.findIncludingInactive(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }
  bool active(const char* path) { return object(path).activeInHierarchy(); }
  engine::SceneObject& player() { return *engine.findWithTag("Player"); }
  std::vector<engine::SceneObject*> opponents() { return engine.findAllWithTag("Enemy"); }
  // Puts a car (or a part of it) on a spot; the next physics step reports what it touches there.
  void moveTo(engine::SceneObject& car, const glm::vec3& place) { car.transform().setPosition(place); }
  glm::vec3 finishLine(int level) {
    return object(("Level" + std::to_string(level) + "/Finishing_Point").c_str()).transform().position() +
           glm::vec3(0.f, 1.f, 0.f);
  }
  // Which panels of AllPanels are on, as a string of 0/1 (win, fail, pause, loading, HUD).
  std::string panels() {
    std::string on;
    for (engine::SceneObject* panel : gpc().AllPanels) on += panel->activeSelf() ? '1' : '0';
    return on;
  }

  engine::ManualClock clock;
  GameAssets assets{sharedClips(), levels::LevelRoster::scan(GD_SOURCE_ASSETS "/levels")};
  engine::Engine engine;
};
