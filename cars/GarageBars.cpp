/*
 * Turns raw measurements into bar lengths by placing the cars against each other. derive() reduces
 * each measurement to a score, place() spreads the scores between kMinimum and 1, and the player
 * cars' bars are worked out once from CarTest runs. Changing one car can therefore move the bars
 * of the others.
 */
#include "cars/GarageBars.h"

#include <algorithm>
#include <functional>

#include "cars/CarCatalog.h"
#include "cars/CarTest.h"

namespace cars {
namespace {

// Higher is better for every score.
using Score = std::function<float(const CarMeasurements&)>;

// A time of 0 means never reached, so it scores lowest instead of dividing by zero.
float inverse(float value) { return value > 0.f ? 1.f / value : 0.f; }

std::vector<float> place(const std::vector<CarMeasurements>& cars, const Score& score) {
  std::vector<float> scores;
  for (const CarMeasurements& car : cars) scores.push_back(score(car));
  const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
  std::vector<float> bars;
  for (float s : scores) {
    // Scores 180, 200 and 220 give shares 0, 0.5 and 1, so bars 0.25, 0.625 and 1; equal scores
    // all get a full bar.
    const float share = *high > *low ? (s - *low) / (*high - *low) : 1.f;
    bars.push_back(GarageBars::kMinimum + (1.f - GarageBars::kMinimum) * share);
  }
  return bars;
}

}  // namespace

std::vector<GarageBars> GarageBars::derive(const std::vector<CarMeasurements>& cars) {
  // place() dereferences the minimum and maximum, which an empty list doesn't have.
  if (cars.empty()) return {};
  const std::vector<float> power = place(cars, [](const CarMeasurements& m) { return m.topSpeed; });
  const std::vector<float> suspension = place(cars, [](const CarMeasurements& m) { return inverse(m.landingPeak); });
  const std::vector<float> grip = place(cars, [](const CarMeasurements& m) { return m.lateralGrip; });
  const std::vector<float> torque = place(cars, [](const CarMeasurements& m) { return inverse(m.zeroToFifty); });
  std::vector<GarageBars> bars(cars.size());
  for (size_t i = 0; i < cars.size(); ++i) bars[i] = {power[i], suspension[i], grip[i], torque[i]};
  return bars;
}

const std::vector<GarageBars>& GarageBars::playerCars() {
  static const std::vector<GarageBars> bars = [] {
    std::vector<CarMeasurements> measured;
    for (const vehicle::CarTuning& spec : CarCatalog::playerCars()) measured.push_back(CarTest::measure(spec));
    return derive(measured);
  }();
  return bars;
}

}  // namespace cars
