#pragma once
// The checkpoints of a level: trigger boxes tagged "CheckPoint" across the
// road, children of one "CheckPoints" parent in track order and numbered by
// its ChildsRenamer. The spawn point is checkpoint "0", so the parent's
// first child is a marker of the spawn point's place and heading (no volume,
// no tag) and the real checkpoints come out numbered from 1. Each has a
// child 0 whose world rotation is the respawn heading: upright, facing along
// the track. A respawned car appears 3 m above the checkpoint's origin, which
// lies on the road's centre line.
//
// Besides those the level file asks for (one it asks for within kMinApart of
// the start line is the start line's) there is one on the start line and
// more wherever the road would otherwise run on for more than about
// kSpacing metres, but never on a gap or a kicker, nor just past a landing's
// edge, nor on a slope too steep to start up from rest, nor under a hammer,
// nor so close before a jump that a car put back there could not gather
// speed for it.
#include <vector>

#include "platform/engine/SceneObject.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLayout.h"

namespace levels {

class TrackCheckpoints {
 public:
  static constexpr const char* kTag = "CheckPoint";
  static constexpr float kSpacing = 100.f;  // an automatic one once this far from the last
  static constexpr float kRunUp = 80.f;     // clear road before a kicker or a gap
  static constexpr float kClearOfLanding = 10.f;  // road after a gap before one may stand
  static constexpr float kClearOfHammer = 10.f;   // along the track, either way of a hammer
  static constexpr float kSteepest = 0.12f;       // sine of the steepest slope one stands on
  static constexpr float kMinApart = 30.f;  // an automatic one keeps this far from one the file asks for
  static constexpr float kThickness = 4.f;
  static constexpr float kHeight = 10.f;  // from just under the road to well over a jumping car

  // Where the checkpoints go, as distances along the centre line from the
  // start line up to (not including) the finish line, in track order.
  static std::vector<float> distances(const LevelSpec& level, const TrackLayout& layout, float startLine,
                                      float finishLine);

  // The "CheckPoints" parent with its numbered children. `spawn` and
  // `spawnHeading` place the marker of the spawn point.
  static engine::SceneObject& build(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout,
                                    const std::vector<float>& distances, const glm::vec3& spawn,
                                    const glm::quat& spawnHeading);
};

}  // namespace levels
