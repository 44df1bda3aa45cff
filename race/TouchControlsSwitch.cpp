/*
 * Remembers in touch_ which kind of input came last and applies it each frame to the listed canvas
 * groups.
 */
#include "race/TouchControlsSwitch.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace race {
namespace {

// Whether this frame's keys or controller buttons and sticks drive the car.
bool drivenByDevices(const input::DrivingInput& d) {
  // Steer is tested against zero because it goes both ways; throttle and brake count only above
  // it.
  return d.throttle > 0.f || d.brake > 0.f || d.steer != 0.f || d.handbrake || d.boostHeld || d.boostPressed ||
         d.resetPressed || d.cameraPressed || d.pausePressed;
}

}  // namespace

void TouchControlsSwitch::onUpdate() {
  const input::Input& input = engine().service<input::Input>();
  bool fingers = false;
  // Only a new press counts, so a finger left resting on the screen doesn't bring the controls
  // back.
  for (const input::Pointer& pointer : input.pointers()) fingers = fingers || pointer.wentDown;
  // A touch wins over a key in the same frame, and a frame with neither leaves the choice as it
  // was.
  if (fingers)
    touch_ = true;
  else if (drivenByDevices(input.driving()))
    touch_ = false;
  for (const auto& group : controls)
    if (ui::CanvasGroup* shown = group.get()) shown->setShown(touch_);
}

}  // namespace race
