#pragma once
// Where the player's car was through a race: one pose every few physics
// steps from the race scene's first step on, so a ghost can drive the same
// line in a later race. Sample i is the pose after i * kSampleSteps steps.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace replay {

struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

class PoseTrack {
 public:
  // Ten poses a second of race time at the 0.02 s physics step.
  static constexpr int kSampleSteps = 5;
  static constexpr float kSampleSeconds = 0.1f;
  // Farther apart than any car drives between two samples (200 m/s): the car
  // was put somewhere else, and the pose jumps rather than blends.
  static constexpr float kJumpMetres = 20.f;

  void add(const Pose& pose) { poses_.push_back(pose); }
  bool empty() const { return poses_.empty(); }
  const std::vector<Pose>& poses() const { return poses_; }
  // Race seconds from the first pose to the last.
  float duration() const;
  // The pose at a race time, blended between the two samples around it
  // (position linearly, rotation by slerp) unless they are a jump apart;
  // held at the ends.
  Pose at(float raceSeconds) const;

 private:
  std::vector<Pose> poses_;
};

}  // namespace replay
