#pragma once
// Whether a car put back on a checkpoint starts clear: from its respawn pose
// (3 m over the checkpoint, turned to its child 0) down to the road it drops
// onto, no part of the car may lie in the fall zone, in an instant-fail
// volume, in the disc a hammer sweeps or in a post. The hazards are read from
// the built track's own colliders, so what is checked is what the race meets.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/levels/TrackBuilder.h"

namespace trials {

struct RespawnProblem {
  int checkpoint;      // 0 is the spawn point
  std::string reason;  // "the respawn pose lies in the sweep of a hammer"
};

class RespawnClearance {
 public:
  // How far a respawned car falls before its wheels meet the road.
  static constexpr float kDrop = 3.f;
  // Hazards count this much larger, for what the car's wheels and the sampling leave out.
  static constexpr float kMargin = 0.3f;

  // `carHalfExtents` should be those of the largest car that races.
  static std::vector<RespawnProblem> check(const levels::BuiltTrack& track, const glm::vec3& carHalfExtents);
};

}  // namespace trials
