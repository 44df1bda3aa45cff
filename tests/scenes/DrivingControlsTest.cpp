/*
 * Plays the on-screen driving controls with injected fingers and keys and checks what reaches the
 * car, the cameras and the HUD. Each test first calls race(), which stores a steering scheme,
 * starts level 1 and runs the countdown out. After that, input is injected and frames are run
 * before the result is read, since a press or move is taken up by a frame and not by the injecting
 * call. The drag tests also watch GPCState::isDrag, which belongs to no object and so has to be
 * cleared by whatever ends the drag.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <optional>

#include <SDL.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OrbitCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "state/GPCState.h"
#include "tests/scenes/RaceFingers.h"

namespace {

// Window pixels of the left steering button's place and of the brake's own (a 1280x720 window).
const glm::vec2 kLeftPlace{110.f, 610.f};
const glm::vec2 kBrakePlace{800.f, 620.f};

class DrivingControls : public RaceFingers {
 protected:
  // A level 1 race under way with this scheme stored.
  void race(std::optional<int> scheme) {
    // The scheme has to be stored before startRace, so that the race comes up with it. With
    // nullopt nothing is written, which tests the game's own default.
    if (scheme) engine.prefs().setInt("VehicleControl", *scheme);
    startRace(1);
    throughCountdown();
  }
  // Dereferenced without a check, so call it only once race() has run.
  vehicle::VehicleController& car() { return *gpc().V3Obj; }
};

// One stored value and what the HUD must then show. The three flags are the steering controls
// expected to be active, and the label is the scheme button's text.
struct LayoutCase {
  std::optional<int> stored;
  bool buttons;
  bool wheel;
  bool tilt;
  const char* label;
};

class SchemeLayout : public DrivingControls, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SchemeLayout, ShowsTheStoredSchemesControlsAndTheBrakeWorksWhereverItSits) {
  const LayoutCase& c = GetParam();
  race(c.stored);
  EXPECT_EQ(active("HUD/LeftButton"), c.buttons);
  EXPECT_EQ(active("HUD/RightButton"), c.buttons);
  EXPECT_EQ(active("HUD/SteeringWheel"), c.wheel);
  EXPECT_EQ(active("HUD/CentreTiltButton"), c.tilt);
  EXPECT_TRUE(active("HUD/ThrottleButton"));
  EXPECT_EQ(object("HUD/SchemeButton/Text").getComponent<ui::Text>()->text(), c.label);
  const glm::vec2 brake = centreOf("HUD/BrakeButton");
  // Tilt steering hides the left and right buttons, and the brake then takes the left one's place.
  // In the other schemes it stays at its own.
  EXPECT_LT(glm::distance(brake, c.tilt ? kLeftPlace : kBrakePlace), 1.f);

  fingerDown("HUD/BrakeButton");
  // The press is aimed by the button's path, so it follows the brake to either place.
  frames(2);
  EXPECT_FLOAT_EQ(car().brake(), 1.f);
}

// A value the controls do not know leaves the steering as it was: the buttons here.
INSTANTIATE_TEST_SUITE_P(Stored, SchemeLayout,
                         ::testing::Values(LayoutCase{std::nullopt, true, false, false, "Steer: Buttons"},
                                           LayoutCase{1, false, false, true, "Steer: Tilt"},
                                           LayoutCase{2, false, true, false, "Steer: Wheel"},
                                           LayoutCase{7, true, false, false, "Steer: Buttons"}));

TEST_F(DrivingControls, TheWheelTurnsWithTheFingerSteersTheCarAndSpringsBackWhenLetGo) {
  race(2);
  // Read before the finger lands, as the resting position the turned wheel is compared with.
  const glm::vec2 topMark = object("HUD/SteeringWheel/Top").getComponent<ui::RectTransform>()->position();
  fingerDown("HUD/SteeringWheel");
  frames(1);
  // A move of 80 to the right gives 0.5, so at that rate the full travel is 160.
  fingerMove("HUD/SteeringWheel", {80.f, 0.f});
  frames(2);
  EXPECT_FLOAT_EQ(car().steering(), 0.5f) << "half the wheel's travel";
  const glm::vec2 turned = object("HUD/SteeringWheel/Top").getComponent<ui::RectTransform>()->position();
  EXPECT_GT(turned.x, topMark.x + 30.f) << "the top of the wheel turns right";
  fingerUp("HUD/SteeringWheel", 0);
  frames(2);
  EXPECT_FLOAT_EQ(car().steering(), 0.f);
}

TEST_F(DrivingControls, TiltSteeringTakesItsSensitivityFromTheSettingsAndSteersByTheTilt) {
  // Set before the race starts. The expected 3 is this 1.5 times the input's own 2.
  engine.service<Settings>().tiltSensitivity = 1.5f;
  race(1);
  EXPECT_FLOAT_EQ(input.tiltSensitivity(), 3.f) << "the input's own sensitivity times the setting";
  // Without an accelerometer the tilt keys stand in for the device.
  input.injectKey(SDL_SCANCODE_E, true);
  frames(30);
  EXPECT_GT(car().steering(), 0.5f);
}

TEST_F(DrivingControls, AutoAccelerateGivesFullThrottleUnlessThePlayerBrakes) {
  race(std::nullopt);
  EXPECT_FLOAT_EQ(car().throttle(), 0.f) << "the option is off by default";
  // Switched on in mid-race, and one frame later the throttle is full, so the option is not just
  // read at the start.
  engine.service<Settings>().autoAccelerate = true;
  frames(1);
  EXPECT_FLOAT_EQ(car().throttle(), 1.f);
  fingerDown("HUD/BrakeButton");
  frames(1);
  EXPECT_FLOAT_EQ(car().throttle(), 0.f);
  EXPECT_FLOAT_EQ(car().brake(), 1.f);
  fingerUp("HUD/BrakeButton");
  frames(1);
  EXPECT_FLOAT_EQ(car().throttle(), 1.f);
}

TEST_F(DrivingControls, TheCameraButtonChangesTheViewAndTheResetButtonRightsAStoppedCar) {
  race(std::nullopt);
  // Down and up fall in separate frames, so that the button sees a whole click.
  fingerDown("HUD/CameraButton");
  frames(1);
  fingerUp("HUD/CameraButton");
  frames(1);
  EXPECT_EQ(engine.findComponent<vehicle::ChaseCamera>()->viewMode(), vehicle::ChaseCamera::ViewMode::Bonnet);

  const glm::vec3 place = player().transform().position();
  // A roll of 100 degrees puts the car past its side: its up vector's y is cos 100, about -0.17.
  // The reset must bring that back to nearly 1 and set the car 3 higher.
  car().placeAt(place, glm::angleAxis(glm::radians(100.f), glm::vec3(0.f, 0.f, 1.f)));
  fingerDown("HUD/ResetButton");
  frames(1);
  fingerUp("HUD/ResetButton");
  frames(1);
  EXPECT_GT(player().transform().up().y, 0.99f);
  EXPECT_NEAR(player().transform().position().y, place.y + 3.f, 0.2f);
}

TEST_F(DrivingControls, ADragOverTheViewTurnsTheOrbitCameraWhichHasTheViewUntilTheFingerLifts) {
  race(std::nullopt);
  const vehicle::OrbitCamera& orbit = *engine.findComponent<vehicle::OrbitCamera>();
  // The starting angles are kept so that the checks below measure only what the drag adds.
  const float yaw = orbit.yaw();
  const float pitch = orbit.pitch();
  engine::SceneObject& view = object("Main Camera");
  const glm::vec2 start{640.f, 240.f};  // clear of the controls and the labels over the cars
  input.injectPointerDown(0, start.x, start.y);
  frames(1);
  EXPECT_TRUE(GPCState::isDrag);
  input.injectPointerMove(0, start.x + 50.f, start.y + 20.f);
  frames(1);
  // The camera's speed (12) per unit of movement and 0.02 s step.
  EXPECT_NEAR(orbit.yaw(), yaw + 50.f * 12.f * 0.02f, 1e-3f);
  // Moving the finger down lowers the pitch: 20 * 12 * 0.02 = 4.8 off, while the 50 sideways adds
  // 12 to the yaw.
  EXPECT_NEAR(orbit.pitch(), pitch - 20.f * 12.f * 0.02f, 1e-3f);
  EXPECT_LT(glm::distance(view.transform().position(), orbit.transform().position()), 1e-3f);

  input.injectPointerUp(0, start.x + 50.f, start.y + 20.f);
  frames(2);
  EXPECT_FALSE(GPCState::isDrag);
  EXPECT_NEAR(orbit.yaw(), yaw + 12.f, 1e-3f) << "the orbit angles stay as they are";
  EXPECT_GT(glm::distance(view.transform().position(), orbit.transform().position()), 1.f)
      << "the view is the chase camera's again";
}

// Declared ahead because DragCut points to its methods, while the class itself needs DragCut as
// its parameter type.
class DragCutOff;

// How the view's drag surface goes while a finger drags on it.
struct DragCut {
  const char* what;
  void (DragCutOff::*cut)();
};
// GoogleTest finds this by argument lookup and prints the cut's name in place of the struct's raw
// bytes.
void PrintTo(const DragCut& c, std::ostream* out) { *out << c.what; }

// The cuts are public because the parameter list below takes their addresses from outside the
// class.
class DragCutOff : public DrivingControls, public ::testing::WithParamInterface<DragCut> {
 public:
  // A second finger presses the pause button.
  void pressPause() {
    // Finger 1 is used because finger 0 is still down on the view.
    fingerDown("HUD/PauseButton", 1);
    frames(1);
    fingerUp("HUD/PauseButton", 1);
    frames(1);
  }
  void finish() {
    moveTo(player(), finishLine(1));
    frames(3);
  }
  void leave() {
    engine.reloadScene();
    frames(1);
  }
};

TEST_P(DragCutOff, EndsTheDragWhenTheViewsSurfaceGoesMidDrag) {
  race(std::nullopt);
  input.injectPointerDown(0, 640.f, 240.f);
  frames(1);
  input.injectPointerMove(0, 660.f, 240.f);
  frames(1);
  // Without a drag under way here, the check after the cut would pass for nothing.
  ASSERT_TRUE(GPCState::isDrag);
  (this->*GetParam().cut)();
  EXPECT_FALSE(GPCState::isDrag) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cuts, DragCutOff,
                         ::testing::Values(DragCut{"pause", &DragCutOff::pressPause},
                                           DragCut{"finish", &DragCutOff::finish},
                                           DragCut{"scene left", &DragCutOff::leave}));

}  // namespace
