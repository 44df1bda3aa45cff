/*
 * Turns finger drags into the steer value held by DrivingButtons and draws the marks from that
 * same value. Turn adds movement to it, Release clears it, and the late update places the marks.
 * No angle is kept here, so the drawn wheel can't drift from the steering.
 */
#include "race/SteeringWheel.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/DrivingButtons.h"

namespace race {

void SteeringWheel::addMark(ui::RectTransform& mark, float radius, float degrees) {
  marks_.push_back({&mark, radius, degrees});
}

void SteeringWheel::Turn() {
  vehicle::DrivingButtons* controls = controls_.get();
  const auto* finger = object().getComponent<ui::DragSurface>();
  if (!controls || !finger) return;
  // Movement adds to the current steer: 40 units to the right adds 0.25.
  controls->setWheelSteer(controls->wheelSteer() + finger->delta().x / kFullLockTravel);
}

void SteeringWheel::Release() {
  // Disabling the component comes through here too, so a wheel hidden in mid-turn doesn't leave
  // the car steering.
  if (vehicle::DrivingButtons* controls = controls_.get()) controls->setWheelSteer(0.f);
}

void SteeringWheel::onLateUpdate() {
  const vehicle::DrivingButtons* controls = controls_.get();
  const float turn = controls ? controls->wheelSteer() * kFullLockTurn : 0.f;
  for (const Mark& mark : marks_) {
    ui::RectTransform* place = mark.place.get();
    if (!place) continue;
    // At half lock the turn is 45 degrees, which takes the top mark to about (0.71, -0.71) times
    // its radius, up and to the right.
    const float angle = glm::radians(mark.degrees + turn);
    // y runs down the screen, so the top of the wheel is at -radius.
    place->setPosition({mark.radius * std::sin(angle), -mark.radius * std::cos(angle)});
  }
}

}  // namespace race
