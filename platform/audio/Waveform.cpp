/*
 * Turns a phase into one sample of the chosen shape and keeps no state, so the caller must advance
 * the phase and wrap it into 0..1.
 */
#include "platform/audio/Waveform.h"

#include <cmath>
#include <numbers>

namespace audio {
namespace {

// The correction that turns a hard jump at phase 0 into a smooth step one sample wide.
double polyBlep(double phase, double step) {
  // At phase 0 this gives -1 and just below 1 nearly +1, so both sides of the saw's jump meet at
  // 0.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float waveformSample(Waveform wave, double phase, double phaseStep) {
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, phaseStep));
    case Waveform::Square: {
      const double naive = phase < 0.5 ? 1.0 : -1.0;
      // The square also falls at 0.5; half a cycle's shift puts that jump at phase 0.
      const double halfway = phase < 0.5 ? phase + 0.5 : phase - 0.5;
      return static_cast<float>(naive + polyBlep(phase, phaseStep) - polyBlep(halfway, phaseStep));
    }
  }
  return 0.f;
}

}  // namespace audio
