/*
 * Advances the clocks by one frame and turns scaled time into whole physics steps, carrying the
 * remainder over.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

int Time::beginFrame(double realDelta) {
  realDelta = std::max(realDelta, 0.0);
  if (!catchUp_) realDelta = std::min(realDelta, kMaxRealFrame);
  ++frameCount_;
  realFrameLength_ = realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  realTime_ += realDelta;
  const double scaled = realDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  gameTime_ += scaled;

  accumulator_ += scaled;
  // From an empty accumulator, 0.05 s gives 2 steps and leaves about 0.01.
  int steps = static_cast<int>((accumulator_ + kTolerance) / kFixedStep);
  if (steps > maxStepsPerFrame_ && !catchUp_) {
    steps = maxStepsPerFrame_;
    accumulator_ = 0.0;
  } else {
    // The tolerance can grant a step slightly early, which would leave a tiny negative remainder.
    accumulator_ = std::max(0.0, accumulator_ - steps * static_cast<double>(kFixedStep));
  }
  return steps;
}

}  // namespace engine
