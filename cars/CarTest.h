#pragma once
// Measures cars headless on a flat floor, each run in a fresh world:
//   acceleration  full throttle from standstill: times to 50 and 100 km/h, top speed
//   braking       full brake from 100 km/h: distance to a stop
//   grip          round a 40 m circle, slowly faster, until the car slides out:
//                 the most lateral acceleration it held for a whole second
//   suspension    dropped from 2 m onto its wheels: the hardest vertical jolt
// `gravadrome --car-test` prints the table of every car with the garage bars.
#include <ostream>

#include "cars/CarMeasurements.h"
#include "platform/vehicle/CarTuning.h"

namespace cars {

class CarTest {
 public:
  static CarMeasurements measure(const vehicle::CarTuning& spec);
  static void measureAcceleration(const vehicle::CarTuning& spec, CarMeasurements& out);
  static void measureBraking(const vehicle::CarTuning& spec, CarMeasurements& out);
  static void measureGrip(const vehicle::CarTuning& spec, CarMeasurements& out);
  static void measureLanding(const vehicle::CarTuning& spec, CarMeasurements& out);
};

// Measures every car of the catalogue and prints the table; returns 0.
int runCarTest(std::ostream& out);

}  // namespace cars
