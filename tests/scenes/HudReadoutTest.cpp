// The HUD's own readouts in a real race: the race time, the place, the
// speedometer, and the touch controls that make way for keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/RaceClock.h"
#include "state/RaceTime.h"
#include "tests/scenes/RaceFingers.h"

namespace {

class HudReadout : public RaceFingers {
 protected:
  std::string textOf(const char* path) { return object(path).getComponent<ui::Text>()->text(); }
  // A point on the raced level's path, this far along it, a little over the road.
  glm::vec3 alongTrack(float metres) {
    return engine.findComponent<vehicle::WaypointPath>()->pointAt(metres) + glm::vec3(0.f, 1.f, 0.f);
  }
  // Asks whether the control has a place in the window, which is a different question from
  // active(): a control put away for the keys has no rectangle but is still active.
  bool shown(const char* path) { return ui.windowRect(object(path)).has_value(); }
};

TEST_F(HudReadout, TheRaceTimeRunsFromTheGreenLightStopsInAPauseAndShowsOnTheWinPanel) {
  startRace(1);
  // A reference to the live component, so each later seconds() reads the current time.
  const race::RaceClock& clock = *object("HUD").getComponent<race::RaceClock>();
  frames(2);
  EXPECT_FLOAT_EQ(clock.seconds(), 0.f) << "the moment before the countdown is not racing";
  realSeconds(3.1);  // through the countdown, which runs on real time
  EXPECT_FLOAT_EQ(clock.seconds(), 0.f);
  while (!active("HUD")) frames(1);
  // 90 frames of 1/60 s make the 1.5 s expected below.
  frames(90);
  EXPECT_NEAR(clock.seconds(), 1.5f, 0.02f);
  EXPECT_EQ(textOf("HUD/RaceInfo/RaceTime"), race_time::format(clock.seconds()));
  const float beforePause = clock.seconds();
  gpc().Pause();
  // Two real seconds pass in the pause, far beyond the 0.01 allowed, so a clock that ran on would
  // show.
  realSeconds(2.0);
  gpc().Resume();
  EXPECT_NEAR(clock.seconds(), beforePause, 0.01f) << "a pause stops it";
  moveTo(player(), finishLine(1));
  frames(3);
  ASSERT_TRUE(active("WinPanel"));
  EXPECT_EQ(textOf("WinPanel/RaceTime"), "Time " + race_time::format(clock.seconds()));
  const float atTheFinish = clock.seconds();
  frames(30);
  EXPECT_FLOAT_EQ(clock.seconds(), atTheFinish);
  // Tenths are rounded before the minutes are split off: 754.36 is 12 minutes and 34.36 s, shown
  // as 34.4, and 59.96 becomes 1:00.0 and not 0:60.0.
  EXPECT_EQ(race_time::format(754.36f), "12:34.4");
  EXPECT_EQ(race_time::format(59.96f), "1:00.0");
}

TEST_F(HudReadout, ThePlaceCountsTheCarsAheadAlongTheTrack) {
  startRace(1);
  throughCountdown();
  const auto rivals = opponents();
  // With the rivals at 150 and 60, the player at 100 has one car ahead and is second. At 200
  // nobody is ahead, and at 20 both are.
  moveTo(*rivals[0], alongTrack(150.f));
  moveTo(*rivals[1], alongTrack(60.f));
  moveTo(player(), alongTrack(100.f));
  frames(1);
  EXPECT_EQ(textOf("HUD/RaceInfo/RacePosition"), "2/3");
  moveTo(player(), alongTrack(200.f));
  frames(1);
  EXPECT_EQ(textOf("HUD/RaceInfo/RacePosition"), "1/3");
  moveTo(player(), alongTrack(20.f));
  frames(1);
  EXPECT_EQ(textOf("HUD/RaceInfo/RacePosition"), "3/3");
}

TEST_F(HudReadout, TheSpeedometerShowsKilometresAnHourAndFillsItsRing) {
  startRace(1);
  throughCountdown();
  auto& body = *player().getComponent<physics::Rigidbody>();
  // The speed is given straight to the body: 25 m/s * 3.6 = 90 km/h. Only one frame follows, so
  // that the car has little time to slow.
  body.setVelocity(player().transform().forward() * 25.f);
  frames(1);
  const int shown = std::stoi(textOf("HUD/Speedometer/Speed"));
  EXPECT_NEAR(shown, 90, 3) << "25 m/s";
  // The ring is full at 240, so 90 fills 0.375 of it.
  EXPECT_NEAR(object("HUD/Speedometer/Ring").getComponent<ui::Image>()->fillAmount(), shown / 240.f, 0.02f);
}

TEST_F(HudReadout, TouchControlsMakeWayForKeysAndComeBackWithAFinger) {
  startRace(1);
  throughCountdown();
  EXPECT_TRUE(shown("HUD/LeftButton") && shown("HUD/NosButton") && shown("HUD/ThrottleButton"));
  input.injectKey(SDL_SCANCODE_UP, true);
  frames(2);
  EXPECT_FALSE(shown("HUD/LeftButton"));
  EXPECT_FALSE(shown("HUD/NosButton"));
  EXPECT_TRUE(active("HUD/LeftButton")) << "put away, not switched off";
  EXPECT_TRUE(shown("HUD/PauseButton")) << "the buttons that are not driving controls stay";
  EXPECT_GT(gpc().V3Obj->throttle(), 0.5f) << "the keys drive";
  // The key is let go first, so that the finger is the only input left.
  input.injectKey(SDL_SCANCODE_UP, false);
  frames(1);
  // Aimed by window position, since the controls that were put away have no rectangle to press.
  input.injectPointerDown(0, 640.f, 300.f);
  frames(1);
  input.injectPointerUp(0, 640.f, 300.f);
  frames(1);
  EXPECT_TRUE(shown("HUD/LeftButton"));
}

}  // namespace
