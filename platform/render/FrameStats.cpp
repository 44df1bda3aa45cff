/*
 * Keeps the latest frame durations in a ring and formats their average, as rate and time, next to
 * the last frame's draw counters.
 */
#include "platform/render/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace render {

void FrameStats::record(float frameSeconds, const RenderCounters& counters) {
  // The oldest duration is overwritten once the ring is full: the 61st frame lands in slot 0.
  durations_[recorded_ % kFramesAveraged] = frameSeconds;
  ++recorded_;
  last_ = counters;
}

float FrameStats::averageFrameSeconds() const {
  // Until the ring has filled, only the slots written so far count, so the unused zeros do not
  // pull the average down.
  const size_t count = std::min(recorded_, kFramesAveraged);
  if (count == 0) return 0.f;
  return std::accumulate(durations_.begin(), durations_.begin() + static_cast<long>(count), 0.f) /
         static_cast<float>(count);
}

float FrameStats::framesPerSecond() const {
  const float average = averageFrameSeconds();
  // Before the first frame the average is 0, and the rate is then 0 instead of a division by zero.
  return average > 0.f ? 1.f / average : 0.f;
}

std::vector<std::string> FrameStats::lines() const {
  char fps[48], frame[48], calls[64];
  std::snprintf(fps, sizeof fps, "fps %.1f", framesPerSecond());
  std::snprintf(frame, sizeof frame, "frame %.2f ms", averageFrameSeconds() * 1000.f);
  std::snprintf(calls, sizeof calls, "draw calls %ld  triangles %ld", last_.drawCalls, last_.triangles);
  return {fps, frame, calls};
}

}  // namespace render
