// An autopilot race on every level, recorded to a file and re-simulated from
// it in an engine of its own, as `--replay FILE --verify` does in a fresh
// process: only what the file keeps may decide the race.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "race/Autopilot.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayControl.h"
#include "replay/ReplayPlayer.h"
#include "state/GPCState.h"
#include "tests/scenes/RaceWorld.h"

namespace {

constexpr int kEmptyScene = 9;
// Every level's race is over well before this (the marathon takes about three minutes).
constexpr int kMostFrames = 5 * 60 * 60;

class Rig {
 public:
  explicit Rig(uint64_t seed) : engine_(clock_, seed) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    resetClassWideState();
    registerGameScenes(engine_, assets_);
    engine_.registerScene(kEmptyScene, "Empty", [](engine::Scene&) {});
  }
  engine::Engine& engine() { return engine_; }
  replay::ReplayControl& control() { return engine_.service<replay::ReplayControl>(); }
  void frame() {
    clock_.advance(1.0 / 60.0);
    engine_.frame();
  }

 private:
  engine::ManualClock clock_;
  GameAssets assets_{RaceWorld::sharedClips(), levels::LevelRoster::scan(GD_SOURCE_ASSETS "/levels")};
  engine::Engine engine_;
};

// Raced to its end and two seconds past it, under the end panel.
std::string recordedRace(int level) {
  Rig rig(100 + level);
  MainMenuControllerState::CurrentLevel = level;
  MainMenuControllerState::CurrentVehicle = level % 4;
  rig.engine().loadSceneNow(scene_index::Race);
  EXPECT_EQ(race::setAutopilot(rig.engine(), true), "");
  int frames = 0;
  for (; frames < kMostFrames && !GPCState::isComplete && !GPCState::isFail; ++frames) rig.frame();
  for (int i = 0; i < 120; ++i) rig.frame();
  EXPECT_LT(frames, kMostFrames) << "level " << level << " never ended";
  rig.engine().loadSceneNow(kEmptyScene);
  const replay::Recording* race = rig.control().lastRace();
  return race ? replay::RecordingFile::encode(*race) : std::string();
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, AnAutopilotRaceReplaysFromItsFileToTheSameEnd) {
  const int level = GetParam();
  const std::string bytes = recordedRace(level);
  std::string error;
  const std::optional<replay::Recording> race = replay::RecordingFile::decode(bytes, error);
  ASSERT_TRUE(race) << error;
  EXPECT_NE(race->end.outcome, replay::RaceOutcome::Unfinished);
  const double seconds = race->frames.size() / 60.0;
  std::printf("level %2d: %zu frames, %zu bytes, %.0f bytes a second\n", level, race->frames.size(), bytes.size(),
              bytes.size() / seconds);
  EXPECT_LT(bytes.size() / seconds, 500.0);

  Rig fresh(1);  // another seed, another menu choice: the recording must put back its own
  MainMenuControllerState::CurrentLevel = 1 + level % 12;
  fresh.control().requestReplay(std::make_shared<const replay::Recording>(*race));
  fresh.engine().loadSceneNow(scene_index::Race);
  const replay::ReplayPlayer* player = fresh.engine().findComponent<replay::ReplayPlayer>();
  ASSERT_TRUE(player);
  while (!player->matched()) fresh.frame();
  EXPECT_EQ(player->matched(), std::optional<bool>(true)) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Replay, EveryLevel, ::testing::Range(1, 13));

}  // namespace
