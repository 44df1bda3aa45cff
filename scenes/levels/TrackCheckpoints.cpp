/*
 * Chooses where checkpoints stand, then builds their triggers. The choice walks the layout's
 * samples once, merging the places the level asks for with automatic ones, which must also pass
 * the respawn test. The resulting distances go to the build step, which puts the spawn marker in
 * first and numbers the children last, so both the order of the list and the order of creation
 * decide the numbers.
 */
#include "scenes/levels/TrackCheckpoints.h"

#include <cmath>

#include "race/ChildsRenamer.h"
#include "scenes/levels/TrackCrossSection.h"
#include "scenes/levels/TrackVolumes.h"

namespace levels {
namespace {

bool jump(PieceKind kind) { return kind == PieceKind::Kicker || kind == PieceKind::Gap; }

// Whether a hammer swings within `reach` of a distance along the track.
bool nearHammer(const LevelSpec& level, const TrackLayout& layout, float distance, float reach) {
  // Only the distance along the track counts, not the hammer's side. One halfway along a 40 m
  // piece that starts at 100 is at 120, so with a reach of 10 anything between 110 and 130 is
  // refused.
  for (size_t p = 0; p < level.pieces.size(); ++p)
    for (const PropSpec& prop : level.pieces[p].props)
      if (prop.kind == PropKind::Hammer &&
          std::abs(layout.pieces()[p].startDistance + prop.at * level.pieces[p].length - distance) < reach)
        return true;
  return false;
}

// A car put back here stands on road, not in the air over a gap or on a
// kicker's slope, nor so near a landing's edge that its tail hangs over the
// gap; on road level enough to start from rest uphill, out of a hammer's
// swing; with room to speed up before the next jump.
bool goodRespawn(const LevelSpec& level, const TrackLayout& layout, float distance) {
  const size_t here = layout.pieceAt(distance);
  if (jump(level.pieces[here].kind)) return false;
  if (std::abs(layout.frameAtDistance(level, distance).forward.y) > TrackCheckpoints::kSteepest) return false;
  if (nearHammer(level, layout, distance, TrackCheckpoints::kClearOfHammer)) return false;
  // Walks back until a piece ends more than 10 m behind. With a gap ending at 95, a checkpoint at
  // 100 is refused and one at 106 passes.
  for (size_t p = here; p-- > 0;) {
    const float end = layout.pieces()[p].startDistance + level.pieces[p].length;
    if (end < distance - TrackCheckpoints::kClearOfLanding) break;
    if (level.pieces[p].kind == PieceKind::Gap) return false;
  }
  // From 100, a kicker starting at 175 refuses the place; one starting at 181 is beyond the
  // run-up.
  for (size_t p = here + 1; p < level.pieces.size(); ++p) {
    if (layout.pieces()[p].startDistance > distance + TrackCheckpoints::kRunUp) break;
    if (jump(level.pieces[p].kind)) return false;
  }
  return true;
}

// `point` must already be in place, since the child copies its position.
void addHeading(engine::SceneObject& point, const glm::quat& heading) {
  engine::SceneObject& child = point.createChild("Heading");
  child.transform().setPositionAndRotation(point.transform().position(), heading);
}

}  // namespace

std::vector<float> TrackCheckpoints::distances(const LevelSpec& level, const TrackLayout& layout, float startLine,
                                               float finishLine) {
  std::vector<float> asked;
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const float at = layout.pieces()[i].startDistance;
    if (level.pieces[i].checkpoint && at > startLine + kMinApart && at < finishLine) asked.push_back(at);
  }
  std::vector<float> placed{startLine};
  size_t next = 0;
  for (const TrackSample& sample : layout.samples()) {
    if (sample.distance <= startLine || sample.distance >= finishLine - kMinApart) continue;
    if (next < asked.size() && sample.distance >= asked[next]) {
      placed.push_back(asked[next++]);
      continue;
    }
    // With the last checkpoint at 14, an automatic one is due at 114, but one asked for at 140 is
    // only 26 m ahead, so the automatic one gives way. Where the road is unsuitable the next
    // sample is tried, so the spacing can grow past 100 m.
    const bool askedSoon = next < asked.size() && asked[next] - sample.distance < kMinApart;
    if (!askedSoon && sample.distance - placed.back() >= kSpacing && goodRespawn(level, layout, sample.distance))
      placed.push_back(sample.distance);
  }
  // The walk skips the last 30 m before the finish, so those asked for there are added now, still
  // in track order.
  for (; next < asked.size(); ++next) placed.push_back(asked[next]);
  return placed;
}

engine::SceneObject& TrackCheckpoints::build(engine::SceneObject& root, const LevelSpec& level,
                                             const TrackLayout& layout, const std::vector<float>& distances,
                                             const glm::vec3& spawn, const glm::quat& spawnHeading) {
  engine::SceneObject& parent = root.createChild("CheckPoints");
  engine::SceneObject& marker = parent.createChild("SpawnPoint");
  marker.transform().setPositionAndRotation(spawn, spawnHeading);
  addHeading(marker, spawnHeading);

  for (float at : distances) {
    const TrackFrame frame = layout.frameAtDistance(level, at);
    // Covers both rails and half a metre beyond each: 11.6 m on a 10 m road.
    const float across = level.pieces[layout.pieceAt(at)].width + 2.f * (TrackCrossSection::kRailThickness + 0.5f);
    engine::SceneObject& checkpoint =
        TrackVolumes::triggerBox(parent, kTag, frame.position, frame.rotation(), {across, kHeight, kThickness},
                                 {0.f, kHeight * 0.5f - 1.f, 0.f});
    checkpoint.setTag(kTag);
    addHeading(checkpoint, frame.heading());
  }
  // Runs once all the children exist, as the numbers follow their order under the parent.
  parent.addComponent<ChildsRenamer>().ChildsRenamerFunction();
  return parent;
}

}  // namespace levels
