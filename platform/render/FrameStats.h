#pragma once
// The frame-statistics readout: frame rate and frame time averaged over the
// last frames, and the draw calls of the last frame.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace render {

class FrameStats {
 public:
  static constexpr size_t kFramesAveraged = 60;

  // A frame's real duration and what drawing it cost.
  void record(float frameSeconds, const RenderCounters& counters);
  float averageFrameSeconds() const;
  float framesPerSecond() const;
  std::vector<std::string> lines() const;

 private:
  std::array<float, kFramesAveraged> durations_{};
  size_t recorded_ = 0;
  RenderCounters last_;
};

}  // namespace render
