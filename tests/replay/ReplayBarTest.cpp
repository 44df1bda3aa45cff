// The replay's screen on a real replay: a race on autopilot to the win
// panel, its Replay button, then the time bar driven as a viewer drives it,
// with fingers on its buttons and keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "state/RaceTime.h"
#include "tests/replay/ReplayWorld.h"

namespace {

class ReplayBar : public ReplayWorld {
 protected:
  // Level 1 on autopilot to the win panel, then its Replay button; the
  // replay is under way once its countdown is over.
  void replayAWonRace() {
    startRace(1);
    ASSERT_EQ(race::setAutopilot(engine, true), "");
    // The limit of 7200 frames makes a stuck autopilot fail at the next assertion instead of
    // looping for ever.
    for (int frame = 0; frame < 120 * 60 && !active("WinPanel"); ++frame) frames(1);
    ASSERT_TRUE(active("WinPanel"));
    EXPECT_FALSE(active("ReplayHud"));
    frames(30);
    tap("WinPanel/ReplayButton");
    ASSERT_TRUE(replayer()) << "the race scene came back with the race to replay";
    throughCountdown();
    ASSERT_TRUE(control().running());
  }
  // Press and release each get a frame of their own, so the interface sees two separate changes;
  // both in one frame could cancel out. Reading a value after a tap therefore means two frames
  // have run.
  void tap(const char* path) {
    fingerDown(path);
    frames(1);
    fingerUp(path);
    frames(1);
  }
  void key(SDL_Scancode key) {
    input.injectKey(key, true);
    frames(1);
    input.injectKey(key, false);
    frames(1);
  }
  // Which speed buttons wear the current speed's colour, as 0/1 from 0.25x to 4x.
  std::string marked() {
    std::string marks;
    for (int i = 0; i < 5; ++i) {
      const std::string path = "ReplayHud/Bar/Speed" + std::to_string(i);
      // Exactly one mark should be 1; at normal speed the string is 00100.
      marks += object(path.c_str()).getComponent<ui::Image>()->color() == uibuild::colours::kButton ? '1' : '0';
    }
    return marks;
  }
  std::string textOf(const char* path) { return object(path).getComponent<ui::Text>()->text(); }
};

TEST_F(ReplayBar, TheWinPanelsReplayShowsTheMarkAndTimeBarAndPutsTheDrivingControlsAway) {
  replayAWonRace();
  EXPECT_TRUE(active("ReplayHud/Mark"));
  EXPECT_EQ(textOf("ReplayHud/Mark/Text"), "REPLAY");
  const std::string total = race_time::format(control().totalSeconds());
  // The bar reads as elapsed time, a slash and the total, both in the race clock's format.
  EXPECT_EQ(textOf("ReplayHud/Bar/Time"), race_time::format(control().raceSeconds()) + " / " + total);
  frames(120);
  EXPECT_NEAR(object("ReplayHud/Bar/Track/Progress").getComponent<ui::Image>()->fillAmount(),
              control().raceSeconds() / control().totalSeconds(), 1e-6f);
  EXPECT_GT(control().raceSeconds(), 1.5f);
  // The bar's text goes on with the total, so only as many characters as the HUD's clock has are
  // compared.
  EXPECT_EQ(textOf("ReplayHud/Bar/Time").substr(0, textOf("HUD/RaceInfo/RaceTime").size()),
            textOf("HUD/RaceInfo/RaceTime"))
      << "the bar's clock is the HUD's";
  // Controls that would act on the car or the race are hidden, while the camera button and the
  // readouts stay for the viewer.
  for (const char* control : {"HUD/NosButton", "HUD/ThrottleButton", "HUD/LeftButton", "HUD/PauseButton",
                              "HUD/ResetButton", "HUD/PitchUpButton", "HUD/SchemeButton"})
    EXPECT_FALSE(active(control)) << control;
  for (const char* view : {"HUD/CameraButton", "HUD/RaceInfo", "HUD/Speedometer"}) EXPECT_TRUE(active(view)) << view;
}

TEST_F(ReplayBar, TheSpeedButtonsAndBracketsSetTheSpeedAndMarkIt) {
  replayAWonRace();
  EXPECT_EQ(marked(), "00100") << "a replay starts at the normal pace";
  const float speeds[] = {0.25f, 0.5f, 1.f, 2.f, 4.f};
  const char* marks[] = {"10000", "01000", "00100", "00010", "00001"};
  // The order starts away from the current speed, so each tap has to change something, and it ends
  // on index 2, the normal speed that the key presses below start from.
  for (int i : {4, 0, 3, 1, 2}) {
    const std::string button = "ReplayHud/Bar/Speed" + std::to_string(i);
    tap(button.c_str());
    EXPECT_FLOAT_EQ(control().speed(), speeds[i]) << button;
    EXPECT_EQ(marked(), marks[i]) << button;
  }
  struct Step {
    SDL_Scancode key;
    float speed;
  };
  // The third left bracket and the last right bracket press against the ends of the range, where
  // the speed must stay at 0.25 and 4.
  const Step steps[] = {{SDL_SCANCODE_LEFTBRACKET, 0.5f},  {SDL_SCANCODE_LEFTBRACKET, 0.25f},
                        {SDL_SCANCODE_LEFTBRACKET, 0.25f}, {SDL_SCANCODE_RIGHTBRACKET, 0.5f},
                        {SDL_SCANCODE_RIGHTBRACKET, 1.f},  {SDL_SCANCODE_RIGHTBRACKET, 2.f},
                        {SDL_SCANCODE_RIGHTBRACKET, 4.f},  {SDL_SCANCODE_RIGHTBRACKET, 4.f}};
  for (size_t n = 0; n < std::size(steps); ++n) {
    key(steps[n].key);
    EXPECT_FLOAT_EQ(control().speed(), steps[n].speed) << "after key " << n + 1;
  }
  EXPECT_EQ(marked(), "00001");
  // At 4x the race time runs four times as far per frame shown.
  const float before = control().raceSeconds();
  shownFrames(30);
  // 30 shown frames are half a second, so at 4x the race clock moves on by about 2 s.
  EXPECT_NEAR(control().raceSeconds() - before, 4 * 30 / 60.f, 0.1f);
}

TEST_F(ReplayBar, PlayPauseByButtonAndSpaceStopsTheReplayNotTheRace) {
  replayAWonRace();
  ASSERT_TRUE(control().playing());
  EXPECT_TRUE(active("ReplayHud/Bar/PlayPause/Pause"));
  EXPECT_FALSE(active("ReplayHud/Bar/PlayPause/Play"));
  tap("ReplayHud/Bar/PlayPause");
  EXPECT_FALSE(control().playing());
  EXPECT_FALSE(active("ReplayHud/Bar/PlayPause/Pause"));
  EXPECT_TRUE(active("ReplayHud/Bar/PlayPause/Play"));
  // Read after the tap's own frames, when the pause is already in force, so the value must not
  // move at all during the next 60.
  const float held = control().raceSeconds();
  frames(60);
  EXPECT_FLOAT_EQ(control().raceSeconds(), held) << "paused, the replay stands still";
  key(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(control().playing());
  frames(30);
  EXPECT_GT(control().raceSeconds(), held);
  EXPECT_FALSE(active("PausePanel")) << "Space is the replay's, not the race's";
}

// Both ways out skip through the rest of the race instead of cutting it off, so the race reaches
// its own win panel. Each pass replays a fresh race and ends it, leaving nothing for the next.
TEST_F(ReplayBar, EscapeOrExitEndsTheReplayOnTheRacesOwnWinPanel) {
  for (const bool byKey : {true, false}) {
    replayAWonRace();
    frames(60);
    if (byKey)
      key(SDL_SCANCODE_ESCAPE);
    else
      tap("ReplayHud/Bar/Exit");
    // One shown frame runs at most one stretch of the skip, so the bar is still up and the end not
    // yet reached. The second shows the race clock moving on.
    shownFrames(1);
    const float skipped = control().raceSeconds();
    EXPECT_TRUE(active("ReplayHud")) << "a long replay skips in stretches, its bar racing on";
    EXPECT_FALSE(control().atEnd());
    shownFrames(1);
    EXPECT_GT(control().raceSeconds(), skipped);
    const int racesFrames = 60 * 60;
    // Enough shown frames for a race of 3600 recorded frames, each running a full stretch.
    shownFrames(racesFrames / replay::ReplayControl::kSkipFramesPerShownFrame);
    EXPECT_TRUE(control().atEnd()) << (byKey ? "Escape" : "Exit");
    // An empty result fails here too: the replay must have been compared with the recording and
    // found equal.
    EXPECT_EQ(replayer()->matched(), std::optional<bool>(true)) << "played to its end, undrawn, as recorded";
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_FALSE(active("ReplayHud"));
    endRace();
  }
}

TEST_F(ReplayBar, HomeLeavesTheReplayForTheMenu) {
  replayAWonRace();
  tap("ReplayHud/Bar/Home");
  // Leaves time for the change of scene, which need not be complete when the tap returns.
  realSeconds(1.5);
  EXPECT_EQ(engine.sceneIndex(), scene_index::Menu);
  EXPECT_FALSE(control().running());
}

}  // namespace
