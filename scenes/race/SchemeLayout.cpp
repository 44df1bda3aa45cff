/*
 * Matches the on-screen driving controls to the steering flags in DrivingButtons. The flags are
 * read afresh on each update, so a change of scheme needs no notification.
 */
#include "scenes/race/SchemeLayout.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DrivingButtons.h"

namespace race_scene {
namespace {

using vehicle::DrivingButtons;

// What the scheme button says. Tilt wins over the wheel, as it does in the driving controls' steering.
const char* schemeName() {
  if (DrivingButtons::tiltSteering) return "Steer: Tilt";
  if (DrivingButtons::steeringWheel) return "Steer: Wheel";
  return "Steer: Buttons";
}

}  // namespace

// An element that is gone is skipped, and setActive is called only on a real change, not on every
// update.
void SchemeLayout::show(const engine::Weak<engine::SceneObject>& element, bool shown) {
  if (engine::SceneObject* object = element.get(); object && object->activeSelf() != shown) object->setActive(shown);
}

void SchemeLayout::onUpdate() {
  const bool tilt = DrivingButtons::tiltSteering;
  // With both flags set, tilt is true and wheelOn false, so just one scheme's controls show.
  const bool wheelOn = !tilt && DrivingButtons::steeringWheel;
  show(left, !tilt && !wheelOn);
  show(right, !tilt && !wheelOn);
  show(wheel, wheelOn);
  show(tiltCentre, tilt);
  if (ui::RectTransform* place = brake.get()) {
    const Spot& spot = tilt ? brakeTiltSpot : brakeOwnSpot;
    place->setAnchor(spot.anchor);
    place->setPosition(spot.position);
  }
  if (ui::Text* label = schemeLabel.get()) label->setText(schemeName());
}

}  // namespace race_scene
