#pragma once
// What CarTest measured of one car on a flat floor.
#include <string>

namespace cars {

struct CarMeasurements {
  std::string name;
  float zeroToFifty = 0.f;      // seconds from standstill to 50 km/h, where torque counts most (0: never)
  float zeroToHundred = 0.f;    // seconds from standstill to 100 km/h (0: never got there)
  float topSpeed = 0.f;         // km/h, flat out on the flat
  float brakingDistance = 0.f;  // metres from 100 km/h to a stop
  float lateralGrip = 0.f;      // g, the most it holds steadily on a 40 m circle
  float landingPeak = 0.f;      // g, the hardest jolt of the body landing from a 2 m drop
};

}  // namespace cars
