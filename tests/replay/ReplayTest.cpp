#include <gtest/gtest.h>

#include "platform/physics/BodyStateHash.h"
#include "platform/vehicle/VehicleController.h"
#include "race/LivesCalculations.h"
#include "replay/RecordingFile.h"
#include "state/PrefKeys.h"
#include "tests/replay/ReplayWorld.h"

namespace {



class Replay : public ReplayWorld {};

TEST_F(Replay, AnAutopilotRaceReplaysToTheSameEndAndLeavesTheProgressAlone) {
  const auto race = autopilotRace(1, 20 * 60);
  ASSERT_TRUE(race);
  EXPECT_EQ(race->frames.size(), 20u * 60u);
  EXPECT_EQ(race->cars.size(), 3u) << "the player and two opponents";
  EXPECT_GT(race->poses.poses().size(), 50u);
  const engine::PreferenceStore::Values before = engine.prefs().values();

  EXPECT_EQ(replayToEnd(race), std::optional<bool>(true));
  EXPECT_EQ(replayer()->endHash(), race->end.bodyHash);
  // The recording read the HUD's clock as it closed, up to a frame before the replay's last reading.
  EXPECT_NEAR(control().raceSeconds(), race->totalSeconds(), 1.01f / 60.f);
  endRace();
  EXPECT_EQ(engine.prefs().values(), before) << "the replay's results went to a copy";
  EXPECT_FALSE(control().running());
}

// Keys as a player presses them: off the road and back by a respawn, the
// nitro, the car put back on its wheels, a pause; then the replay is played
// at changing speeds, paused now and then.
// Keys as a player presses them: the nitro, a pause, the car steered off a
// narrow beam and put back by the race, a reset; the autopilot drives to the
// beam and is switched off between frames, as scripts do. Then the replay is played at changing speeds, paused now and then.
TEST_F(Replay, ARaceWithPauseBoostResetAndARespawnReplaysExactlyAtAnyPace) {
  startRace(2);
  throughCountdown();
  input.injectKey(SDL_SCANCODE_LSHIFT, true);
  frames(40);
  input.injectKey(SDL_SCANCODE_LSHIFT, false);
  input.injectKey(SDL_SCANCODE_P, true);
  frames(1);
  input.injectKey(SDL_SCANCODE_P, false);
  frames(30);
  input.injectKey(SDL_SCANCODE_P, true);
  frames(1);
  input.injectKey(SDL_SCANCODE_P, false);
  ASSERT_EQ(race::setAutopilot(engine, true), "");
  frames(25 * 60);  // to the beam
  ASSERT_EQ(race::setAutopilot(engine, false), "");
  // Hard right, off the beam, until the race has put the car back.
  input.injectKey(SDL_SCANCODE_UP, true);
  input.injectKey(SDL_SCANCODE_RIGHT, true);
  const float road = player().transform().position().y;
  bool fell = false;
  for (int frame = 0; frame < 600 && !fell; ++frame) {
    frames(1);
    fell = player().transform().position().y < road - 10.f;
  }
  ASSERT_TRUE(fell) << "the car never left the road";
  input.injectKey(SDL_SCANCODE_RIGHT, false);
  input.injectKey(SDL_SCANCODE_UP, false);
  frames(120);
  EXPECT_GT(player().transform().position().y, road - 5.f) << "back on the road";
  input.injectKey(SDL_SCANCODE_R, true);
  frames(1);
  input.injectKey(SDL_SCANCODE_R, false);
  frames(60);
  const auto race = endRace();
  ASSERT_TRUE(race);
  std::vector<RaceAction> actions;
  for (const auto& frame : race->frames) actions.insert(actions.end(), frame.actions.begin(), frame.actions.end());
  EXPECT_EQ(actions, (std::vector<RaceAction>{RaceAction::Boost, RaceAction::Pause, RaceAction::Resume,
                                              RaceAction::Reset}));

  EXPECT_EQ(replayToEnd(race), std::optional<bool>(true)) << "at the recorded pace";
  EXPECT_EQ(replayToEnd(race,
                        [this](int frame) {
                          const float speeds[] = {0.25f, 0.5f, 1.f, 4.f};
                          control().setSpeed(speeds[(frame / 97) % 4]);
                          control().setPlaying(frame % 211 > 20);
                        }),
            std::optional<bool>(true))
      << "slowed, paused and sped up";
}

// The panels' Replay button asks while the race it replays is still on its
// end panel: the recording is finished as that scene goes, before the replay's is built.
TEST_F(Replay, TheRaceOnItsEndPanelIsTheOneReplayedAndThenItIsTheLastRace) {
  const auto earlier = autopilotRace(2, 3 * 60);
  startRace(1);
  ASSERT_EQ(race::setAutopilot(engine, true), "");
  frames(10 * 60);
  ASSERT_TRUE(control().replayLastRace());
  engine.loadScene(scene_index::Race);
  frames(1);
  ASSERT_TRUE(replayer());
  EXPECT_EQ(replayer()->recording().start.level, 1);
  EXPECT_EQ(replayer()->recording().frames.size(), 10u * 60u + 1u) << "with the frame the button was pressed in";
  while (!replayer()->matched()) frames(1);
  EXPECT_TRUE(*replayer()->matched());
  EXPECT_EQ(control().lastRace()->start.level, 1);
}

// Home speeds the race up until the menu loads; the recording ends where the
// player left, and the replay, judged there, stays on its panel.
TEST_F(Replay, ARaceLeftForTheMenuEndsWhereThePlayerLeft) {
  startRace(1);
  ASSERT_EQ(race::setAutopilot(engine, true), "");
  frames(6 * 60);
  gpc().Pause();
  frames(30);
  gpc().Home();
  frames(1);
  realSeconds(1.5);
  ASSERT_EQ(engine.sceneIndex(), scene_index::Menu);
  const replay::Recording* race = control().lastRace();
  ASSERT_TRUE(race);
  EXPECT_TRUE(race->end.left);
  EXPECT_EQ(race->frames.size(), 6u * 60u + 30u + 1u);
  EXPECT_EQ(replayToEnd(std::make_shared<const replay::Recording>(*race)), std::optional<bool>(true));
  frames(120);
  EXPECT_EQ(engine.sceneIndex(), scene_index::Race);
}

TEST_F(Replay, WhileReplayingThePlayersOwnKeysDoNothing) {
  const auto race = autopilotRace(1, 8 * 60);
  control().requestReplay(race);
  engine.loadSceneNow(scene_index::Race);
  realSeconds(4.0);
  input.injectKey(SDL_SCANCODE_P, true);
  frames(1);
  input.injectKey(SDL_SCANCODE_P, false);
  input.injectKey(SDL_SCANCODE_LSHIFT, true);
  input.injectKey(SDL_SCANCODE_LEFT, true);
  while (!replayer()->matched()) frames(1);
  EXPECT_EQ(replayer()->matched(), std::optional<bool>(true));
}

TEST_F(Replay, ADifferentStartIsCaughtAtTheEnd) {
  auto race = autopilotRace(1, 6 * 60);
  auto changed = std::make_shared<replay::Recording>(*race);
  changed->start.random[0] ^= 1;  // other opponents
  changed->frames[200].controls.autopilot = false;
  testing::internal::CaptureStderr();
  EXPECT_EQ(replayToEnd(changed), std::optional<bool>(false));
  testing::internal::GetCapturedStderr();
}

}  // namespace
