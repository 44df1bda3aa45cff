/*
 * Key and gamepad events are fed to the input object, a frame is begun, and the driving values
 * that come out are compared. Events show in those values only after the next beginFrame, so each
 * check needs that order: event, frame, read. The first test compares whole frames from a table of
 * keys, while the others keep one input object over many frames to follow presses, releases and
 * analogue controls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "tests/platform/input/Events.h"

namespace {

using namespace testing_support;
using input::DrivingInput;

constexpr float kFrame = 1.f / 60.f;

// The fields a frame of driving holds, comparable in one go.
struct Reading {
  float throttle, brake, steer;
  bool handbrake, boostHeld, boostPressed, boostReleased, reset, camera, pause, fullscreen;
  // Floats are compared exactly, which holds here because the keys give plain -1, 0 or 1.
  bool operator==(const Reading&) const = default;
};
Reading read(const DrivingInput& d) {
  // The values are matched by position, so their order has to follow the fields of Reading. Two
  // flags swapped would still compile.
  return {d.throttle,      d.brake,        d.steer,         d.handbrake,    d.boostHeld,        d.boostPressed,
          d.boostReleased, d.resetPressed, d.cameraPressed, d.pausePressed, d.fullscreenPressed};
}

TEST(DrivingTest, DesktopKeysDriveTheCar) {
  struct Case {
    std::vector<SDL_Scancode> keys;
    Reading expected;
  };
  const Reading idle{};
  // Starts from a copy of the idle reading, so each row states only what its keys change, and
  // anything else they set off fails the comparison.
  auto with = [&](auto change) {
    Reading r = idle;
    change(r);
    return r;
  };
  const std::vector<Case> cases = {
      {{SDL_SCANCODE_UP}, with([](Reading& r) { r.throttle = 1; })},
      {{SDL_SCANCODE_W}, with([](Reading& r) { r.throttle = 1; })},
      {{SDL_SCANCODE_DOWN}, with([](Reading& r) { r.brake = 1; })},
      {{SDL_SCANCODE_S}, with([](Reading& r) { r.brake = 1; })},
      {{SDL_SCANCODE_LEFT}, with([](Reading& r) { r.steer = -1; })},
      {{SDL_SCANCODE_A}, with([](Reading& r) { r.steer = -1; })},
      {{SDL_SCANCODE_RIGHT}, with([](Reading& r) { r.steer = 1; })},
      {{SDL_SCANCODE_D}, with([](Reading& r) { r.steer = 1; })},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, idle},  // both ways at once cancel out
      {{SDL_SCANCODE_SPACE}, with([](Reading& r) { r.handbrake = true; })},
      {{SDL_SCANCODE_LSHIFT}, with([](Reading& r) { r.boostHeld = r.boostPressed = true; })},
      {{SDL_SCANCODE_RSHIFT}, with([](Reading& r) { r.boostHeld = r.boostPressed = true; })},
      {{SDL_SCANCODE_R}, with([](Reading& r) { r.reset = true; })},
      {{SDL_SCANCODE_C}, with([](Reading& r) { r.camera = true; })},
      {{SDL_SCANCODE_P}, with([](Reading& r) { r.pause = true; })},
      {{SDL_SCANCODE_ESCAPE}, with([](Reading& r) { r.pause = true; })},
      {{SDL_SCANCODE_F11}, with([](Reading& r) { r.fullscreen = true; })},
      {{SDL_SCANCODE_Q}, idle},  // the tilt stand-in is not steering
  };
  for (const Case& c : cases) {
    // A new input object for each row, so no key stays held from the row before.
    input::Input in;
    for (SDL_Scancode key : c.keys) in.injectKey(key, true);
    in.beginFrame(kFrame);
    EXPECT_EQ(read(in.driving()), c.expected) << "key " << c.keys.front();
  }
}

TEST(DrivingTest, PressesAreEdgesAndTheBoostReleaseIsTheLastBoostControlLettingGo) {
  input::Input in;
  in.injectKey(SDL_SCANCODE_R, true);
  in.injectKey(SDL_SCANCODE_LSHIFT, true);
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.driving().resetPressed);
  // The shoulder button is a second boost control, pressed while the shift key is still down.
  in.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.driving().resetPressed) << "a held key pressed again";
  EXPECT_FALSE(in.driving().boostPressed) << "a second boost control pressed an already held boost";
  // The shoulder button still holds the boost, so letting go of the key is not yet a release.
  in.injectKey(SDL_SCANCODE_LSHIFT, false);
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.driving().boostHeld);
  EXPECT_FALSE(in.driving().boostReleased);
  in.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.driving().boostHeld);
  EXPECT_TRUE(in.driving().boostReleased);
  // With no new event, the release is gone again after one frame.
  in.beginFrame(kFrame);
  EXPECT_FALSE(in.driving().boostReleased);
}

TEST(DrivingTest, AGamepadDrivesWithDeadZonesAndAddsToTheKeyboard) {
  input::Input in;
  constexpr SDL_JoystickID pad = 11;
  in.handleEvent(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
  in.handleEvent(padAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  in.handleEvent(padAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
  in.beginFrame(kFrame);
  // No event for a newly connected device was sent; the pad counts from its first axis event.
  EXPECT_EQ(in.gamepadCount(), 1u);
  EXPECT_EQ(in.driving().steer, 0.f);
  EXPECT_FLOAT_EQ(in.driving().throttle, 1.f);
  // Half travel is about 0.5. The dead zone of 0.05 is taken off and the rest stretched to reach
  // 1: 0.45 / 0.95 is about 0.47.
  EXPECT_NEAR(in.driving().brake, (0.5f - 0.05f) / 0.95f, 1e-3f);

  // The negative end of the axis is one larger than the positive one, and still has to read as
  // full lock.
  in.handleEvent(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.driving().steer, -1.f);
  in.handleEvent(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16384));
  // Half the stick plus a full key would come to about 1.5 if the sum were not limited.
  in.injectKey(SDL_SCANCODE_RIGHT, true);  // stick and key together stay within full lock
  in.beginFrame(kFrame);
  EXPECT_FLOAT_EQ(in.driving().steer, 1.f);

  struct Case {
    SDL_GameControllerButton button;
    // A pointer to the field, so that one loop can check a different flag for each button.
    bool DrivingInput::*pressed;
  };
  for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_START, &DrivingInput::pausePressed},
                        Case{SDL_CONTROLLER_BUTTON_Y, &DrivingInput::cameraPressed},
                        Case{SDL_CONTROLLER_BUTTON_BACK, &DrivingInput::resetPressed},
                        Case{SDL_CONTROLLER_BUTTON_B, &DrivingInput::handbrake}}) {
    in.handleEvent(padButton(pad, c.button, true));
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.driving().*c.pressed) << c.button;
    // Let go in a frame of its own, so no button is still held when the next one is tried.
    in.handleEvent(padButton(pad, c.button, false));
    in.beginFrame(kFrame);
  }

  // Unknown axes and buttons from a newer SDL are ignored; unplugging lets go of everything.
  in.handleEvent(padAxis(pad, static_cast<SDL_GameControllerAxis>(200), 100));
  in.handleEvent(padButton(pad, static_cast<SDL_GameControllerButton>(200), true));
  in.handleEvent(padButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
  in.beginFrame(kFrame);
  EXPECT_TRUE(in.driving().boostHeld);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // In a removal event this is the instance id, the same number the axis and button events carry.
  removed.cdevice.which = pad;
  in.handleEvent(removed);
  // The key is not part of the pad and would go on steering, so it is let go separately.
  in.injectKey(SDL_SCANCODE_RIGHT, false);
  in.beginFrame(kFrame);
  EXPECT_EQ(in.gamepadCount(), 0u);
  // The one true value is boostReleased: the shoulder button was held when the pad went, and
  // losing the pad counts as letting go. The triggers and the stick, last seen pressed, read zero
  // as well.
  EXPECT_EQ(read(in.driving()), (Reading{0, 0, 0, false, false, false, true, false, false, false, false}));
}

}  // namespace
