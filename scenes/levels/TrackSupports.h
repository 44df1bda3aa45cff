#pragma once
// What holds a track up, drawn only: pillars under the road every so often,
// from the slab's underside down to the ground far below in the fog (which
// the sky draws, see SkyLook). Nothing stands on the ground: the fall zone
// catches a falling car long before it.
#include "platform/engine/SceneObject.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackLook.h"

namespace levels {

class TrackSupports {
 public:
  static constexpr float kGroundDepth = 90.f;    // under the lowest road
  static constexpr float kPillarSpacing = 40.f;  // along the centre line
  static constexpr float kPillarSide = 1.6f;     // under a road; a beam's are thinner

  // The height of the ground under a level.
  static float groundHeight(const TrackLayout& layout) { return layout.boundsMin().y - kGroundDepth; }
  // "Supports", the pillars, under the root.
  static void build(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout,
                    const TrackLook& look);
};

}  // namespace levels
