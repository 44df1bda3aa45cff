#pragma once
// The road of a level: one object per piece, in track order, drawn by
// static renderers with the shared road, kerb, marking and structure
// materials (the flat top casting no shadow, the slab under it "Slab"), and
// held up by static colliders of its own: boxes under straights and beams
// (a few hundred metres at most each, so wheel rays never miss them), convex
// hulls a sample or two long where the road bends, rises or leans, and low
// rails along both edges except on beams. Gaps get nothing at all.
#include "platform/engine/SceneObject.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackLook.h"

namespace levels {

class TrackRoad {
 public:
  // The longest a single road or rail box gets.
  static constexpr float kMaxColliderLength = 200.f;

  static void build(engine::SceneObject& parent, const LevelSpec& level, const TrackLayout& layout,
                    const TrackLook& look);
};

}  // namespace levels
