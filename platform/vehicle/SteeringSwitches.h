#pragma once
// The two shared steering switches the driving controls read: they belong to
// the run, not to a scene, so the scheme picked in one race holds in the next.
// An engine service (engine().service<SteeringSwitches>()).
#include <cstdint>

namespace vehicle {

struct SteeringSwitches {
  static constexpr int32_t kSchemeCount = 3;

  bool tiltSteering = false;
  bool steeringWheel = false;

  // Sets both switches for scheme 0 (buttons), 1 (tilt) or 2 (wheel); any
  // other value leaves them and returns false.
  bool apply(int32_t scheme) {
    if (scheme < 0 || scheme >= kSchemeCount) return false;
    tiltSteering = scheme == 1;
    steeringWheel = scheme == 2;
    return true;
  }
};

}  // namespace vehicle
