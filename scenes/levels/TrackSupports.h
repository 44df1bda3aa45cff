#pragma once
// What holds a track up and what lies far below it, drawn only: pillars
// under the road every so often, from the slab's underside down to the
// ground, and the ground itself, a wide field deep in the fog. Nothing
// stands on the ground: the fall zone catches a falling car long before it.
#include "platform/engine/SceneObject.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackLook.h"

namespace levels {

class TrackSupports {
 public:
  static constexpr float kGroundDepth = 90.f;     // under the lowest road
  static constexpr float kGroundReach = 2500.f;   // beyond the track's bounds, every way
  static constexpr float kPillarSpacing = 28.f;   // along the centre line
  static constexpr float kPillarSide = 1.6f;      // under a road; a beam's are thinner

  // "Supports" (the pillars) and "Ground" under the root.
  static void build(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout,
                    const TrackLook& look);
};

}  // namespace levels
