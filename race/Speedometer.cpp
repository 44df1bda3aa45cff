/*
 * Reads the player's car each frame and shows its speed as a rounded number and a ring fill;
 * without a car or controller both show zero.
 */
#include "race/Speedometer.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace race {

void Speedometer::onUpdate() {
  const engine::SceneObject* car = car_.get(engine());
  const auto* controller = car ? controller_.on(*car) : nullptr;
  // The sign is dropped, so reversing shows a positive speed.
  const float kmh = controller ? std::fabs(controller->speedKmh()) : 0.f;
  if (ui::Text* text = readout.get()) text->setText(std::to_string(std::lround(kmh)));
  // 120 km/h gives 0.5; above 240 the amount passed exceeds 1.
  if (ui::Image* dial = ring.get()) dial->setFillAmount(kmh / kDialTop);
}

}  // namespace race
