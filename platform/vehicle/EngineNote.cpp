/*
 * Drives the source's pitch from the car's speed, the same in reverse as forwards.
 */
#include "platform/vehicle/EngineNote.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

namespace vehicle {

void EngineNote::onUpdate() {
  const VehicleController* car = car_.on(object());
  if (!source || !car) return;
  const float kmh = std::abs(car->speedKmh());
  // The cap is met at 200 km/h: 0.8 + 200 * 0.009 = 2.6.
  source->setPitch(std::min(kMaxPitch, kIdlePitch + kmh * kPitchPerKmh));
}

}  // namespace vehicle
