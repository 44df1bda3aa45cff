/*
 * Fixes the grid, start line and finish along the centre line, then assembles a level's objects
 * under one root and gathers what the race needs of them. The layout comes first, since the road,
 * supports, checkpoints, props and volumes are all placed from it. The player's spawn must be
 * known before the checkpoints are built, and the checkpoint distances before the gates. Starting
 * from a file only adds loading in front, so a refused file leaves the scene untouched.
 */
#include "scenes/levels/TrackBuilder.h"

#include <algorithm>

#include "scenes/levels/TrackCheckpoints.h"
#include "scenes/levels/TrackLayout.h"
#include "scenes/levels/TrackProps.h"
#include "scenes/levels/TrackRoad.h"
#include "scenes/levels/TrackSupports.h"
#include "scenes/levels/TrackVolumes.h"

namespace levels {
namespace {

constexpr float kFinishVolumeHeight = 12.f;
// Also how far the finish steps back from a gap: the box reaches 2 m either side of its centre,
// which leaves 2 m of road before the edge.
constexpr float kFinishVolumeThickness = 4.f;
// Keeps a car's side off the rails on a narrow start (the level file's
// check keeps the start wide enough for three abreast).
constexpr float kGridEdgeClearance = 1.3f;

// Where the grid, the start line and the finish line go along the track:
// the usual distances, shrunk on a track too short for them.
struct StartAndFinish {
  float grid;  // the opponents' row
  float playerGrid;
  float startLine;
  float finish;
};

// On a 30 m track the opponents stand at 3, the player at 6.75 (three quarters of the way to the
// line, as 3 + 5 is too far), the start line is at 9 and the finish at 19.5. The level needs at
// least one piece, because the finish's piece is read below.
StartAndFinish startAndFinish(const LevelSpec& level, const TrackLayout& layout) {
  const float length = layout.length();
  StartAndFinish at;
  at.grid = std::min(kSpawnDistance, 0.1f * length);
  at.startLine = std::min(kStartLine, 0.3f * length);
  at.playerGrid = std::min(at.grid + kPlayerLead, 0.75f * at.startLine);
  at.finish = length - std::min(kRunOff, 0.5f * (length - at.startLine));
  // A finish line over a gap could not be driven through: it moves back onto the road.
  const size_t piece = layout.pieceAt(at.finish);
  // A gap starting at 150 puts the finish at 146; the start line is the furthest back it can go.
  if (level.pieces[piece].kind == PieceKind::Gap)
    at.finish = std::max(layout.pieces()[piece].startDistance - kFinishVolumeThickness, at.startLine);
  return at;
}

// The offsets follow the road's own right and up, so on a banked start the car sits over the
// surface, while its rotation stays upright. A negative `across` is to the left.
SpawnFrame spawnAt(const TrackFrame& frame, float across) {
  return {frame.position + frame.right * across + frame.up * kSpawnLift, frame.heading()};
}

std::vector<vehicle::Waypoint> waypointsOf(const LevelSpec& level, const TrackLayout& layout) {
  std::vector<vehicle::Waypoint> points;
  for (const TrackWaypoint& w : layout.waypoints(level)) points.push_back({w.position, w.targetSpeed});
  if (!points.empty()) points.back().speedLimit = 0.f;
  return points;
}

}  // namespace

std::string trackRootName(int levelNumber) { return "Level" + std::to_string(levelNumber); }

BuiltTrack buildTrack(engine::Scene& scene, const LevelSpec& level, const TrackLook& look, int levelNumber,
                      bool active) {
  const TrackLayout layout = TrackLayout::build(level);
  BuiltTrack built;
  built.length = layout.length();
  const StartAndFinish along = startAndFinish(level, layout);
  built.finishDistance = along.finish;
  engine::SceneObject& root = scene.createObject(trackRootName(levelNumber));
  root.setActive(active);
  built.root = &root;

  TrackRoad::build(root.createChild("Road"), level, layout, look);
  TrackVolumes::fallZone(root, layout);
  TrackSupports::build(root, level, layout, look);
  built.groundHeight = TrackSupports::groundHeight(layout);

  const TrackFrame grid = layout.frameAtDistance(level, along.grid);
  // A 10 m road would allow 3.7, so the full 3.5 applies; a 9 m one pulls the opponents in to 3.2
  // either side.
  const float across =
      std::min(kGridSpacing, level.pieces[layout.pieceAt(along.grid)].width * 0.5f - kGridEdgeClearance);
  built.spawns[kPlayerSpawn] = spawnAt(layout.frameAtDistance(level, along.playerGrid), 0.f);
  built.spawns[kFirstOpponentSpawn] = spawnAt(grid, -across);
  built.spawns[kSecondOpponentSpawn] = spawnAt(grid, across);
  // One list serves the triggers, the gates and the race, so an index means the same checkpoint in
  // all three.
  const std::vector<float> checkpointsAt =
      TrackCheckpoints::distances(level, layout, along.startLine, built.finishDistance);
  built.checkpointDistances = checkpointsAt;
  built.checkpoints = &TrackCheckpoints::build(root, level, layout, checkpointsAt, built.spawns[kPlayerSpawn].position,
                                               built.spawns[kPlayerSpawn].rotation);

  const TrackProps props(level, layout, look);
  props.build(root);
  TrackVolumes::zones(root, level, layout);
  built.failVolumes = TrackVolumes::failVolumes(root, level, layout);

  engine::SceneObject& gantries = root.createChild("Gantries");
  props.arch(gantries, "StartArch", along.startLine);
  props.arch(gantries, "FinishArch", built.finishDistance);
  // A gate over every checkpoint but the first, which the start's gantry marks.
  for (size_t i = 1; i < checkpointsAt.size(); ++i) props.gate(gantries, checkpointsAt[i]);
  const TrackFrame line = layout.frameAtDistance(level, built.finishDistance);
  const float span = level.pieces[layout.pieceAt(built.finishDistance)].width + 2.f;
  // The box tilts with the road's slope and bank and reaches from 1 m under the surface to 11 m
  // over it.
  built.finish = &TrackVolumes::triggerBox(root, "Finish", line.position, line.rotation(),
                                           {span, kFinishVolumeHeight, kFinishVolumeThickness},
                                           {0.f, kFinishVolumeHeight * 0.5f - 1.f, 0.f});
  built.finishingPoint = &root.createChild(kFinishingPointName);
  built.finishingPoint->transform().setPositionAndRotation(line.position, line.heading());

  built.waypoints = waypointsOf(level, layout);
  return built;
}

BuiltTrack buildTrack(engine::Scene& scene, const LevelSpec& level, int levelNumber) {
  return buildTrack(scene, level, TrackLook::standard(), levelNumber);
}

std::optional<BuiltTrack> buildTrackFile(engine::Scene& scene, const std::filesystem::path& file,
                                         const TrackLook& look, int levelNumber, bool active, std::string& error) {
  const std::optional<LevelSpec> level = loadLevel(file, error);
  if (!level) return std::nullopt;
  return buildTrack(scene, *level, look, levelNumber, active);
}

}  // namespace levels
