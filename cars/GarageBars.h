#pragma once
// The four bars the garage shows for a car, each 0..1, derived from what
// CarTest measured rather than from the cars' parameters:
//   power       from the top speed
//   suspension  from how softly the body lands (the lower the jolt, the longer the bar)
//   grip        from the lateral grip on the circle
//   torque      from the time to 50 km/h, the pull off the line (the quicker, the longer)
// Each bar places the car among the cars measured together: the best of them
// gets a full bar, the worst kMinimum, the others in proportion between.
#include <vector>

#include "cars/CarMeasurements.h"

namespace cars {

struct GarageBars {
  static constexpr float kMinimum = 0.25f;

  float power = 0.f;
  float suspension = 0.f;
  float grip = 0.f;
  float torque = 0.f;

  // One set of bars per car, in the order given.
  static std::vector<GarageBars> derive(const std::vector<CarMeasurements>& cars);
  // The player's cars in garage order, measured on first use (a fraction of
  // a second per car) and then kept.
  static const std::vector<GarageBars>& playerCars();
};

}  // namespace cars
