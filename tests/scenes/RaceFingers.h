#pragma once
// The real race scene with the app's input and UI systems wired as the app
// wires them, so a test presses the HUD's controls with fingers and keys the
// way a player does: through hit testing and the controls' bound actions.
#include "platform/input/Input.h"
#include "platform/input/InputStage.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DrivingButtons.h"
#include "state/Settings.h"
#include "tests/scenes/RaceWorld.h"
#include "tests/support/TestFont.h"

class RaceFingers : public RaceWorld {
 protected:
  RaceFingers() {
    engine.services().provide(input);
    engine.addFrameListener(inputStage);
    engine.addFrameListener(ui);
  }
  ~RaceFingers() override {
    engine.removeFrameListener(ui);
    engine.removeFrameListener(inputStage);
    engine.services().withdraw<input::Input>();
  }

  static const ui::Font& font() { return testing_support::testFont(); }

  // Where a control is shown, in window pixels; the window's top-left when it is not shown.
  glm::vec2 centreOf(const char* path) {
    const auto rect = ui.windowRect(object(path));
    EXPECT_TRUE(rect) << path << " is not shown";
    return rect ? rect->centre() : glm::vec2(0.f);
  }
  // A finger goes down on (or lifts from) a control; it counts in the next frame.
  void fingerDown(const char* path, input::PointerId finger = 0) {
    const glm::vec2 at = centreOf(path);
    input.injectPointerDown(finger, at.x, at.y);
  }
  void fingerUp(const char* path, input::PointerId finger = 0) {
    const glm::vec2 at = centreOf(path);
    input.injectPointerUp(finger, at.x, at.y);
  }
  void fingerMove(const char* path, glm::vec2 by, input::PointerId finger = 0) {
    const glm::vec2 at = centreOf(path) + by;
    input.injectPointerMove(finger, at.x, at.y);
  }

  input::Input input;
  input::InputStage inputStage{engine, input};
  ui::UiSystem ui{engine, input, font()};
};
