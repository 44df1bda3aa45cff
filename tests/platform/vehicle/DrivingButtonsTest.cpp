/*
 * Checks the way from on-screen buttons, keyboard and steering wheel to the throttle, brake and
 * steering of the player's car, and the switching of steering schemes and camera views. The
 * fixture puts a car, a HUD with five hold buttons and a camera into a FloorWorld. A test sets
 * inputs, steps one frame and reads the car's controls. The steering switches are a service of the
 * engine, so tests and buttons share the same ones.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingButtons.h"
#include "tests/platform/vehicle/VehicleWorld.h"

namespace {

using vehicle::DrivingButtons;

struct SchemeCase {
  int32_t scheme;
  bool applies;
  bool tilt;
  bool wheel;
};

class Schemes : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Schemes, SetBothSwitchesOrLeaveThem) {
  // Both switches start on, a state no valid scheme produces. An accepted scheme must therefore
  // turn at least one off, while a rejected one, such as 3 or -1, shows by leaving both on.
  vehicle::SteeringSwitches switches{.tiltSteering = true, .steeringWheel = true};
  EXPECT_EQ(switches.apply(GetParam().scheme), GetParam().applies);
  EXPECT_EQ(switches.tiltSteering, GetParam().tilt);
  EXPECT_EQ(switches.steeringWheel, GetParam().wheel);
}

INSTANTIATE_TEST_SUITE_P(Values, Schemes,
                         ::testing::Values(SchemeCase{0, true, false, false}, SchemeCase{1, true, true, false},
                                           SchemeCase{2, true, false, true}, SchemeCase{3, false, true, true},
                                           SchemeCase{-1, false, true, true}));

// A player's car on a floor, its on-screen buttons and a race camera.
class DrivingButtonsTest : public ::testing::Test {
 protected:
  DrivingButtonsTest()
      : world(cars::CarCatalog::playerCars()[0], {0.f, 1.2f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f),
              [this](engine::Scene& scene) {
                engine::SceneObject& hud = scene.createObject("HUD");
                buttons = &hud.addComponent<DrivingButtons>();
                const auto button = [&](const char* name) {
                  return &scene.createObject(name, &hud).addComponent<ui::HoldButton>();
                };
                throttle = button("Throttle");
                brake = button("Brake");
                left = button("Left");
                right = button("Right");
                nitro = button("Nitro");
                buttons->setThrottleButton(throttle);
                buttons->setBrakeButton(brake);
                buttons->setLeftButton(left);
                buttons->setRightButton(right);
                buttons->setNitroButton(nitro);
                camera = &scene.createObject("MainCamera").addComponent<vehicle::ChaseCamera>();
              }) {
    // The world makes this car itself, not the callback above, so the tag is put on here, before
    // any frame runs.
    world.car->object().setTag("Player");
  }

  vehicle::VehicleController& car() { return *world.car; }
  void frame() { world.ground.step(); }
  vehicle::SteeringSwitches& switches() { return world.ground.engine().service<vehicle::SteeringSwitches>(); }

  DrivingButtons* buttons = nullptr;
  ui::HoldButton* throttle = nullptr;
  ui::HoldButton* brake = nullptr;
  ui::HoldButton* left = nullptr;
  ui::HoldButton* right = nullptr;
  ui::HoldButton* nitro = nullptr;
  vehicle::ChaseCamera* camera = nullptr;
  // Comes after the pointers because its constructor runs the callback that sets them; declared
  // earlier, it would have its results overwritten by their nullptr initialisers.
  vehicle_test::FloorWorld world;
};

TEST_F(DrivingButtonsTest, FeedTheButtonsToThePlayersCar) {
  throttle->setPressed(true);
  right->setPressed(true);
  frame();
  EXPECT_EQ(car().throttle(), 1.f);
  EXPECT_EQ(car().brake(), 0.f);
  EXPECT_EQ(car().steering(), 1.f);
  // Right is still held, so the two directions cancel out to 0.
  left->setPressed(true);
  throttle->setPressed(false);
  brake->setPressed(true);
  frame();
  EXPECT_EQ(car().steering(), 0.f);
  EXPECT_EQ(car().throttle(), 0.f);
  EXPECT_EQ(car().brake(), 1.f);
  // A hidden button does not count.
  right->object().setActive(false);
  // Right is still marked as pressed, so a steering of -1 instead of 0 comes from its object being
  // inactive.
  frame();
  EXPECT_EQ(car().steering(), -1.f);
}

TEST_F(DrivingButtonsTest, TheWheelSchemeSteersByTheWheelAndTiltWithoutADeviceGoesStraight) {
  // Held through the whole test: were the arrow buttons still read, the steering would be 1 and
  // not the wheel's -0.4 or the tilt's 0.
  right->setPressed(true);
  switches().apply(2);
  buttons->setWheelSteer(-0.4f);
  frame();
  EXPECT_FLOAT_EQ(car().steering(), -0.4f);
  switches().apply(1);
  frame();
  EXPECT_EQ(car().steering(), 0.f);
}

TEST_F(DrivingButtonsTest, AHeldNitroGivesFullThrottle) {
  // As a game forces the button during a boost, whatever the finger does.
  nitro->setPressed(true);
  frame();
  EXPECT_TRUE(buttons->nitroHeld());
  EXPECT_EQ(car().throttle(), 1.f);
  // The throttle button was never pressed, so the full throttle came from nitro alone and must go
  // with it.
  nitro->setPressed(false);
  frame();
  EXPECT_EQ(car().throttle(), 0.f);
}

TEST_F(DrivingButtonsTest, KeyboardDrivesTooThroughTheInput) {
  input::Input& keys = world.ground.engine().service<input::Input>();
  keys.injectKey(SDL_SCANCODE_UP, true);
  keys.injectKey(SDL_SCANCODE_LEFT, true);
  // The test begins the input frame itself, after injecting the keys and before the step in which
  // the buttons read them.
  keys.beginFrame(0.02f);
  frame();
  EXPECT_EQ(car().throttle(), 1.f);
  EXPECT_EQ(car().steering(), -1.f);
}

TEST_F(DrivingButtonsTest, LeaveACarOnAutopilotToItsComputerDriver) {
  auto& autopilot = car().object().addComponent<vehicle::AiDriver>();
  throttle->setPressed(true);
  // A marker value: had the buttons written to the car, the held throttle would have made it 1.
  // Once the driver is disabled, the same held button takes effect.
  car().setThrottle(0.3f);
  frame();
  EXPECT_EQ(car().throttle(), 0.3f);  // a driver without a path sets nothing either
  autopilot.setEnabled(false);
  frame();
  EXPECT_EQ(car().throttle(), 1.f);
}

TEST_F(DrivingButtonsTest, SchemeHooksRunAtStartAndReplaceTheChange) {
  int loads = 0;
  // Set after the component was created but before its first frame, which is early enough for the
  // start hook. Two frames give one call, so it does not repeat.
  buttons->schemeLoad = [&loads](DrivingButtons& b) {
    ++loads;
    b.setSchemeCounter(7);
  };
  frame();
  frame();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(buttons->schemeCounter(), 7);

  int changes = 0;
  // With this hook in place changeScheme() only calls it; the counter stays at 7 instead of going
  // to 8.
  buttons->schemeChange = [&changes](DrivingButtons&) { ++changes; };
  buttons->changeScheme();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(buttons->schemeCounter(), 7);
}

TEST_F(DrivingButtonsTest, WithoutAHookAChangeCountsUpAndCyclesTheSchemes) {
  frame();
  buttons->changeScheme();
  EXPECT_EQ(buttons->schemeCounter(), 1);
  EXPECT_TRUE(switches().tiltSteering);
  buttons->changeScheme();
  EXPECT_TRUE(switches().steeringWheel);
  EXPECT_FALSE(switches().tiltSteering);
  buttons->changeScheme();
  // The counter keeps rising while the schemes repeat in threes: 1 is tilt, 2 is the wheel, and 3
  // is back to neither.
  EXPECT_EQ(buttons->schemeCounter(), 3);
  EXPECT_FALSE(switches().tiltSteering || switches().steeringWheel);
}

TEST_F(DrivingButtonsTest, CameraChangeStepsTheRaceCamera) {
  // No frame has run yet, so the buttons must reach the camera and change its view within the
  // call.
  buttons->changeCamera();
  EXPECT_EQ(camera->viewMode(), vehicle::ChaseCamera::ViewMode::Bonnet);
}

}  // namespace
