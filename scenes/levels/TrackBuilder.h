#pragma once
// Turns a checked level into its track section: one root object per level
// that the race switches on for the chosen level only, holding in track
// order the road ("Road"), the fall zone ("FallZone"), the checkpoints
// ("CheckPoints"), the pickups and props ("Pickups", "Props"), the zones
// ("Zones"), the instant-fail volumes ("FailVolumes"), the start and finish
// gantries and the checkpoints' gates ("Gantries"), the pillars
// ("Supports"), the finish trigger ("Finish") and "Finishing_Point".
//
// The race's own parts go on what this returns: CompleteCollider on the
// finish trigger, FailCollider on each instant-fail volume, the spawn-point
// objects at the spawn frames, and a WaypointPath with the waypoints.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/Waypoint.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackLook.h"

namespace levels {

// Where a car starts: the place of its body's centre (kSpawnLift over the
// road, so it settles onto its wheels) and its rotation, upright and facing
// along the track.
struct SpawnFrame {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Behind the start line: the player in the middle, a car's length ahead of
// the two opponents side by side, the first on the left and the second on
// the right, so the opponents fall in behind the player rather than pinch it
// between them on the way to the first bend.
inline constexpr size_t kPlayerSpawn = 0;
inline constexpr size_t kFirstOpponentSpawn = 1;
inline constexpr size_t kSecondOpponentSpawn = 2;

inline constexpr const char* kFinishingPointName = "Finishing_Point";
// Along the track: to the opponents' centres, the player's lead on them, to
// the start line, and from the finish line to the end of the road, where the
// cars stop. A track too short for them gets them shrunk to fit.
inline constexpr float kSpawnDistance = 4.f;
inline constexpr float kPlayerLead = 5.f;  // the player's car ahead of the opponents
inline constexpr float kStartLine = 14.f;
inline constexpr float kSpawnLift = 1.2f;
inline constexpr float kRunOff = 40.f;
inline constexpr float kGridSpacing = 3.5f;  // between the cars' centres, across

// What the race needs of a built track. The objects belong to the scene.
struct BuiltTrack {
  engine::SceneObject* root = nullptr;
  std::array<SpawnFrame, 3> spawns;               // by kPlayerSpawn, kFirstOpponentSpawn, kSecondOpponentSpawn
  engine::SceneObject* finish = nullptr;          // the trigger across the road
  engine::SceneObject* finishingPoint = nullptr;  // "Finishing_Point", on the finish line's centre
  engine::SceneObject* checkpoints = nullptr;     // "CheckPoints"
  std::vector<engine::SceneObject*> failVolumes;
  // Along the centre line from the start to the end of the road, the last
  // one asking the driver to stop there.
  std::vector<vehicle::Waypoint> waypoints;
  float length = 0.f;          // of the centre line, metres
  float finishDistance = 0.f;  // along it, to the finish line
  float groundHeight = 0.f;    // of the ground far below, which the pillars stand on
  // Along it, to each checkpoint in number order (checkpoint 1 first, on the start line).
  std::vector<float> checkpointDistances;
};

// The root is named trackRootName(levelNumber); built switched off when
// `active` is false, so nothing in it joins the world until it is switched on.
BuiltTrack buildTrack(engine::Scene& scene, const LevelSpec& level, const TrackLook& look, int levelNumber,
                      bool active = true);
// The same in the game's colours, shared by every level.
BuiltTrack buildTrack(engine::Scene& scene, const LevelSpec& level, int levelNumber);
// Loads and checks a level file first: on a mistake nothing is built and
// `error` names the file, the piece and the problem.
std::optional<BuiltTrack> buildTrackFile(engine::Scene& scene, const std::filesystem::path& file,
                                         const TrackLook& look, int levelNumber, bool active, std::string& error);
// "Level1", "Level2", ...
std::string trackRootName(int levelNumber);

}  // namespace levels
