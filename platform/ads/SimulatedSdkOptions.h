#pragma once
// How the built-in simulated SDK behaves. The app fills it from the settings
// (a file the player can edit), tests from their own values.
#include <cmath>
#include <cstdint>

namespace ads {

struct SimulatedSdkOptions {
  double loadSeconds = 1.5;   // real seconds, on the engine's clock, from a load to its outcome
  double failureRate = 0.0;   // the share of loads that fail, 0..1
  uint64_t seed = 1;          // of the draws that decide which loads fail
  double videoSeconds = 5.0;  // how long the stand-in video plays before it pays

  // Durations that are negative or not a number fall back to the defaults and
  // the rate is held to 0..1, so a bad settings file cannot wedge the SDK.
  SimulatedSdkOptions sanitized() const {
    const SimulatedSdkOptions defaults;
    SimulatedSdkOptions out = *this;
    if (!(loadSeconds >= 0.0) || std::isinf(loadSeconds)) out.loadSeconds = defaults.loadSeconds;
    if (!(videoSeconds >= 0.0) || std::isinf(videoSeconds)) out.videoSeconds = defaults.videoSeconds;
    out.failureRate = failureRate >= 0.0 ? std::fmin(failureRate, 1.0) : 0.0;  // NaN fails the test too
    return out;
  }
};

}  // namespace ads
