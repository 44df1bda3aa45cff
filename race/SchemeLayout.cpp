/*
 * Reads the shared steering switches every frame and makes the HUD agree with them: which controls
 * are active, which of two spots the brake takes, and what the label says. No scheme is remembered
 * here, so a switch flipped anywhere shows at the next update.
 */
#include "race/SchemeLayout.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringSwitches.h"

namespace race {
namespace {

// What the scheme button says. Tilt wins over the wheel, as it does in the driving controls' steering.
const char* schemeName(const vehicle::SteeringSwitches& steering) {
  if (steering.tiltSteering) return "Steer: Tilt";
  if (steering.steeringWheel) return "Steer: Wheel";
  return "Steer: Buttons";
}

}  // namespace

void SchemeLayout::show(const engine::Weak<engine::SceneObject>& element, bool shown) {
  // setActive is called only on a real change, since this runs every frame; an element that is
  // unset or gone is skipped.
  if (engine::SceneObject* object = element.get(); object && object->activeSelf() != shown) object->setActive(shown);
}

void SchemeLayout::onUpdate() {
  const auto& steering = engine().service<vehicle::SteeringSwitches>();
  const bool tilt = steering.tiltSteering;
  // Tilt masks the wheel, in the same order as schemeName: with both switches on, only the centre
  // button shows and the label says tilt.
  const bool wheelOn = !tilt && steering.steeringWheel;
  show(left, !tilt && !wheelOn);
  show(right, !tilt && !wheelOn);
  show(wheel, wheelOn);
  show(tiltCentre, tilt);
  if (ui::RectTransform* place = brake.get()) {
    // Anchor and position change as a pair, because the position is an offset from the anchor.
    const Spot& spot = tilt ? brakeTiltSpot : brakeOwnSpot;
    place->setAnchor(spot.anchor);
    place->setPosition(spot.position);
  }
  if (ui::Text* label = schemeLabel.get()) label->setText(schemeName(steering));
}

}  // namespace race
