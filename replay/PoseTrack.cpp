#include "replay/PoseTrack.h"

#include <algorithm>
#include <cmath>

namespace replay {

float PoseTrack::duration() const {
  return poses_.empty() ? 0.f : static_cast<float>(poses_.size() - 1) * kSampleSeconds;
}

Pose PoseTrack::at(float raceSeconds) const {
  if (poses_.empty()) return {};
  const float place = std::clamp(raceSeconds / kSampleSeconds, 0.f, static_cast<float>(poses_.size() - 1));
  const size_t before = static_cast<size_t>(std::floor(place));
  const size_t after = std::min(before + 1, poses_.size() - 1);
  const float share = place - static_cast<float>(before);
  const Pose& a = poses_[before];
  const Pose& b = poses_[after];
  // A respawn between two samples is a jump, not a drive: no sweep across it.
  if (glm::distance(a.position, b.position) > kJumpMetres) return a;
  return {glm::mix(a.position, b.position, share), glm::slerp(a.rotation, b.rotation, share)};
}

}  // namespace replay
