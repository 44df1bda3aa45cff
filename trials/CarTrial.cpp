#include "trials/CarTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/EnemyReborn.h"
#include "race/PassRadiusRule.h"
#include "scenes/levels/TrackBuilder.h"
#include "scenes/levels/TrackLayout.h"
#include "trials/CarLog.h"

namespace trials {
namespace {

constexpr int kStepsPerSecond = 50;
// Time allowed for a drive: well over a clean run's pace, so running out
// means the car got stuck, fell or lost its way.
constexpr float kSecondsPerKilometre = 90.f;
constexpr float kSpareSeconds = 20.f;
// A respawn holds the car this long before it puts it back, as the race's does.
constexpr float kRespawnDelay = 0.5f;

int allowedSteps(float metres) {
  return static_cast<int>((metres / 1000.f * kSecondsPerKilometre + kSpareSeconds) * kStepsPerSecond);
}

// The world of one car's trial: the level's track, its path and the car.
struct TrialWorld {
  levels::BuiltTrack track;
  vehicle::WaypointPath* path = nullptr;
  engine::SceneObject* car = nullptr;
  vehicle::AiDriver* driver = nullptr;
  EnemyReborn* reborn = nullptr;
  CarLog* log = nullptr;
};

void build(engine::Scene& scene, const levels::LevelSpec& level, int levelNumber, const vehicle::CarTuning& spec,
           TrialWorld& world) {
  world.track = levels::buildTrack(scene, level, levels::TrackLook::standard(), levelNumber);
  world.path = &scene.createObject("WaypointPath").addComponent<vehicle::WaypointPath>();
  world.path->setWaypoints(world.track.waypoints);
  engine::SceneObject& car = scene.createObject(spec.name);
  const levels::SpawnFrame& spawn = world.track.spawns[levels::kPlayerSpawn];
  car.transform().setPositionAndRotation(spawn.position, spawn.rotation);
  vehicle::CarBuilder::build(car, spec);
  // The log first: it must hear of a pickup before the handler switches it off.
  world.log = &car.addComponent<CarLog>(*world.track.finish);
  world.reborn = &car.addComponent<EnemyReborn>();
  world.driver = &car.addComponent<vehicle::AiDriver>();
  world.driver->setPath(world.path);
  world.driver->radiusRule = race::passRadiusRule;
  world.driver->settings.recoverFalls = false;
  world.car = &car;
}

// "checkpoint 4", or "the finish" past the last one.
std::string target(int checkpoint, int count) {
  return checkpoint > count ? std::string("the finish") : "checkpoint " + std::to_string(checkpoint);
}

// ", at 1402 m (piece 21, curve)": where along the track a place lies.
std::string placeOf(const glm::vec3& place, const vehicle::WaypointPath& path, const levels::LevelSpec& level,
                    const levels::TrackLayout& layout) {
  const float along = path.progressNear(place, path.nearest(place));
  const size_t piece = layout.pieceAt(along);
  char text[96];
  std::snprintf(text, sizeof text, ", at %.0f m (piece %zu, %s)", along, piece + 1,
                levels::pieceKindName(level.pieces[piece].kind));
  return text;
}

// What went wrong on one drive from checkpoint `from` towards `goal`, each
// told after the checkpoint it happened after.
void noteMishaps(const CarLog& log, int recoveriesBefore, const TrialWorld& world, const levels::LevelSpec& level,
                 const levels::TrackLayout& layout, const std::string& car, int from, const std::string& goal,
                 std::vector<TrialProblem>& problems) {
  const vehicle::AiDriver& driver = *world.driver;
  if (log.falls() > 0) {
    const CarLog::Fall& fall = log.fallList().front();
    problems.push_back({std::max(from, fall.after),
                        car + " fell off on the way to " + goal + placeOf(fall.place, *world.path, level, layout)});
  }
  if (log.failVolumeAfter())
    problems.push_back(
        {std::max(from, *log.failVolumeAfter()), car + " entered an instant-fail volume on the way to " + goal});
  if (driver.recoveries() > recoveriesBefore)
    problems.push_back({std::max(from, log.highestCheckpoint()), car + " got stuck or overturned on the way to " + goal});
}

}  // namespace

CarTrial CarTrial::drive(const levels::LevelSpec& level, int levelNumber, const vehicle::CarTuning& spec) {
  CarTrial trial;
  trial.car = spec.name;
  TrialWorld world;
  vehicle::ProvingGround ground(
      [&](engine::Scene& scene) { build(scene, level, levelNumber, spec, world); });
  const levels::BuiltTrack& track = world.track;
  const levels::TrackLayout layout = levels::TrackLayout::build(level);
  const std::vector<engine::SceneObject*>& checkpoints = track.checkpoints->children();  // the spawn marker first
  const int count = static_cast<int>(checkpoints.size()) - 1;
  CarLog& log = *world.log;

  // From the start: every checkpoint in turn, then the finish.
  const double start = ground.time();
  ground.stepUntil([&] { return log.finished().has_value(); }, allowedSteps(track.length));
  int last = 0;
  for (const CarLog::Checkpoint& taken : log.checkpoints()) {
    if (taken.number <= last) continue;  // one taken again after a respawn
    if (taken.number != last + 1)
      trial.problems.push_back({last, "checkpoint " + std::to_string(taken.number) + " was reached before checkpoint " +
                                          std::to_string(last + 1) + " from the start"});
    last = taken.number;
  }
  noteMishaps(log, 0, world, level, layout, spec.name, 0, "the finish from the start", trial.problems);
  if (log.finished())
    trial.finish = *log.finished() - start;
  else
    trial.problems.push_back({last, spec.name + " did not reach " + target(last + 1, count) + " from the start"});
  trial.falls += log.falls();

  // From each checkpoint, put back on it as after a fall.
  physics::Rigidbody& body = *world.car->getComponent<physics::Rigidbody>();
  for (int from = 1; from <= count; ++from) {
    body.setKinematic(true);
    ground.step(static_cast<int>(kRespawnDelay * kStepsPerSecond));
    world.reborn->LastCheckPointCollected.reset(checkpoints[static_cast<size_t>(from)]);
    world.reborn->ReLived();
    world.driver->setPath(world.path);
    log.startLeg();
    const int recoveries = world.driver->recoveries();
    const bool lastLeg = from == count;
    const float metres = (lastLeg ? track.finishDistance : track.checkpointDistances[static_cast<size_t>(from)]) -
                         track.checkpointDistances[static_cast<size_t>(from - 1)];
    const auto reached = [&] {
      if (lastLeg) return log.finished().has_value();
      return std::any_of(log.checkpoints().begin(), log.checkpoints().end(),
                         [&](const CarLog::Checkpoint& c) { return c.number == from + 1; });
    };
    const double legStart = ground.time();
    const int steps = ground.stepUntil(reached, allowedSteps(metres));
    noteMishaps(log, recoveries, world, level, layout, spec.name, from, target(from + 1, count), trial.problems);
    if (steps < 0)
      trial.problems.push_back(
          {from, spec.name + " did not reach " + target(from + 1, count) + " from its respawn pose"});
    trial.falls += log.falls();
    const double seconds = ground.time() - legStart;
    if (steps >= 0 && seconds > trial.slowestLegSeconds) {
      trial.slowestLegSeconds = seconds;
      trial.slowestLeg = from;
    }
  }

  const std::vector<engine::SceneObject*>& pickups = track.root->findChild("Pickups")->children();
  for (size_t i = 0; i < pickups.size(); ++i)
    if (log.pickups().count(pickups[i])) trial.pickups.insert(i);
  return trial;
}

}  // namespace trials
