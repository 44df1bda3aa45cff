// What a race costs inside one process: each level's whole autopilot race
// headless, per car and step, beside the same cars in a plain Bullet loop
// over the same track (Bullet's floor); how the cost per car and step grows
// with the number of cars and the length of the track; how long the race
// scene takes to build; and whether ten races in a row leave memory behind.

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/soak/ResidentMemory.h"
#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "bench/PlainBulletWorld.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "cars/CarCatalog.h"
#include "platform/vehicle/CarWheels.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/TrackBuilder.h"
#include "state/ClassWideRegister.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxRaceFrames = 60 * 60 * 5;

// One race on its own engine, as headless runs play it: the game's scenes,
// silent and undrawn, and the autopilot on the player's car.
struct BenchRace {
  explicit BenchRace(const GameAssets& assets) : engine(clock, 1) {
    engine.setFramesDrawn(false);
    resetClassWideState();
    registerGameScenes(engine, assets);
  }

  void start(int level) {
    MainMenuControllerState::CurrentLevel = level;
    MainMenuControllerState::CurrentVehicle = 1;
    engine.loadSceneNow(scene_index::Race);
  }
  void frame() {
    clock.advance(kFrameSeconds);
    engine.frame();
  }
  // Through the countdown, then the autopilot takes the wheel.
  void drive() {
    for (int i = 0; i < 240 && engine.time().timeScale() != 1.f; ++i) frame();
    for (int i = 0; i < 30; ++i) frame();
    while (engine.time().timeScale() != 1.f) frame();
    engine::SceneObject* car = engine.findWithTag("Player");
    auto& driver = car->addComponent<vehicle::AiDriver>();
    driver.setPath(engine.findComponent<vehicle::WaypointPath>());
  }
  bool finished() const { return engine.time().timeScale() < 1.f; }
  long steps() { return physics::PhysicsWorld::of(engine.scene()).stepCount(); }
  std::vector<vehicle::VehicleController*> cars() const {
    std::vector<vehicle::VehicleController*> found;
    for (const char* tag : {"Player", "Enemy"})
      for (engine::SceneObject* o : engine.findAllWithTag(tag))
        if (auto* car = o->getComponent<vehicle::VehicleController>()) found.push_back(car);
    return found;
  }

  engine::ManualClock clock;
  engine::Engine engine;
};

// Steers each plain car at the waypoint a little ahead of the nearest one, at
// the path's speed: roughly the line the computer drivers take. The nearest
// is sought a few points either side of the car's last one, as the computer
// drivers seek it, so the floor does not grow with the length of the track.
PlainBulletWorld::Driver followPath(PlainBulletWorld& world, const std::vector<vehicle::Waypoint>& path) {
  constexpr size_t kWindow = 12;
  auto lastNearest = std::make_shared<std::vector<size_t>>();
  return [&world, &path, lastNearest](int car, btRaycastVehicle& vehicle) {
    const btTransform pose = world.chassis(car).getWorldTransform();
    const glm::vec3 at = physics::toGlm(pose.getOrigin());
    if (lastNearest->size() <= static_cast<size_t>(car)) lastNearest->resize(car + 1, 0);
    size_t& nearest = (*lastNearest)[car];
    const size_t first = nearest > kWindow ? nearest - kWindow : 0;
    const size_t last = std::min(path.size(), nearest + kWindow + 1);
    for (size_t i = first; i < last; ++i)
      if (glm::distance(path[i].position, at) < glm::distance(path[nearest].position, at)) nearest = i;
    size_t ahead = nearest;
    while (ahead + 1 < path.size() && glm::distance(path[ahead].position, at) < 12.f) ++ahead;
    const vehicle::Waypoint& target = path[ahead];
    const glm::vec3 local = physics::toGlm(pose.inverse()(physics::toBt(target.position)));
    const vehicle::CarTuning& spec = world.spec(car);
    const float steer = std::clamp(std::atan2(local.x, local.z), -0.5f, 0.5f);
    const float speed = world.chassis(car).getLinearVelocity().length();
    const float wanted = std::min(std::min(target.speedLimit, path[nearest].speedLimit), 25.f);
    const float force = speed < wanted ? 0.8f * spec.engineTorque / spec.wheelRadius / vehicle::CarWheels::kCount : 0.f;
    const float brake = speed > wanted + 2.f ? spec.brakeForce / vehicle::CarWheels::kCount * 0.02f : 0.f;
    for (int wheel = 0; wheel < vehicle::CarWheels::kCount; ++wheel) {
      vehicle.applyEngineForce(force, wheel);
      vehicle.setBrake(brake, wheel);
      if (wheel < 2) vehicle.setSteeringValue(steer, wheel);
    }
  };
}

// Microseconds per car and step: our race on a level, then Bullet's floor for it.
struct CarStep {
  double layer = 0.0;
  double bullet = 0.0;
};

CarStep raceCarStep(const GameAssets& assets, int level, std::vector<BenchFigure>& figures) {
  BenchRace race(assets);
  race.start(level);
  race.drive();
  const double gameStart = race.engine.time().time();
  const long firstStep = race.steps();
  const Stopwatch wall;
  int frames = 0;
  while (!race.finished() && frames++ < kMaxRaceFrames) race.frame();
  const double seconds = wall.seconds();
  const long steps = race.steps() - firstStep;
  const std::string name = "race_level" + std::to_string(level);
  figures.push_back({name + "_autopilot_race_game_seconds", race.engine.time().time() - gameStart, "s"});
  figures.push_back({name + "_headless_speed", (race.engine.time().time() - gameStart) / seconds, "sim s/wall s"});

  CarStep result;
  const auto cars = race.cars();
  result.layer = seconds * 1e6 / static_cast<double>(steps * std::max<size_t>(cars.size(), 1));

  // The same cars on the same track from the same start, in plain Bullet.
  BenchRace layout(assets);
  layout.start(level);
  PlainBulletWorld bullet(layout.engine.scene(), 20.f);
  for (const vehicle::VehicleController* car : layout.cars())
    bullet.addCar(car->spec(), car->transform().position(), car->transform().rotation());
  const auto& path = layout.engine.findComponent<vehicle::WaypointPath>()->waypoints();
  const auto drive = followPath(bullet, path);
  const Stopwatch plain;
  for (long i = 0; i < steps; ++i) bullet.step(drive);
  result.bullet = plain.seconds() * 1e6 / static_cast<double>(steps * std::max(bullet.carCount(), 1));
  figures.push_back({name + "_layer_car_step", result.layer, "us"});
  figures.push_back({name + "_bullet_car_step", result.bullet, "us"});
  figures.push_back({name + "_layer_over_bullet", result.layer / result.bullet, "x"});
  return result;
}

// A level of `pieces` gentle pieces after a long straight for the grid. Built
// here rather than read: the longest tracks measured lie past what a level
// file may hold.
levels::LevelSpec generatedLevel(int pieces) {
  auto piece = [](levels::PieceKind kind, float length, float angle, float rise) {
    levels::PieceSpec spec;
    spec.kind = kind;
    spec.angle = angle;
    spec.radius = 60.f;
    spec.length = kind == levels::PieceKind::Curve ? std::abs(angle) * 3.14159265f / 180.f * spec.radius : length;
    spec.rise = rise;
    return spec;
  };
  using levels::PieceKind;
  const levels::PieceSpec cycle[] = {piece(PieceKind::Straight, 20.f, 0.f, 0.f), piece(PieceKind::Curve, 0.f, 15.f, 0.f),
                                     piece(PieceKind::Ramp, 15.f, 0.f, 1.f),     piece(PieceKind::Straight, 15.f, 0.f, 0.f),
                                     piece(PieceKind::Curve, 0.f, -15.f, 0.f),   piece(PieceKind::Ramp, 15.f, 0.f, -1.f)};
  levels::LevelSpec level;
  level.name = "Generated";
  level.pieces.push_back(piece(PieceKind::Straight, 120.f, 0.f, 0.f));
  for (int i = 1; i < pieces; ++i) level.pieces.push_back(cycle[i % 6]);
  return level;
}

constexpr int kGeneratedSteps = 20 * 50;

// A generated track of `pieces` pieces with its path, and where car i starts:
// rows of three across the road, 8 m apart, ahead of the spawn.
struct GeneratedTrack {
  explicit GeneratedTrack(int pieces) : level(generatedLevel(pieces)) {}
  void build(engine::Scene& scene) {
    track = levels::buildTrack(scene, level, 1);
    path = &scene.createObject("Path").addComponent<vehicle::WaypointPath>();
    path->setWaypoints(track.waypoints);
  }
  glm::vec3 start(int car) const {
    const glm::vec3 offset((car % 3 - 1) * levels::kGridSpacing, 0.f, 8.f * static_cast<float>(car / 3));
    return track.spawns[levels::kPlayerSpawn].position + rotation() * offset;
  }
  glm::quat rotation() const { return track.spawns[levels::kPlayerSpawn].rotation; }
  static const vehicle::CarTuning& spec(int car) {
    const auto& roster = cars::CarCatalog::opponentCars();
    return roster[car % roster.size()];
  }

  levels::LevelSpec level;
  levels::BuiltTrack track;
  vehicle::WaypointPath* path = nullptr;
};

// Microseconds per car and step for `cars` computer-driven cars on a generated
// track, 20 s of racing through the whole engine.
double generatedCarStep(int cars, int pieces) {
  GeneratedTrack generated(pieces);
  vehicle::ProvingGround ground([&](engine::Scene& scene) {
    generated.build(scene);
    for (int i = 0; i < cars; ++i) {
      engine::SceneObject& car = scene.createObject("Car" + std::to_string(i));
      car.transform().setPositionAndRotation(generated.start(i), generated.rotation());
      vehicle::CarBuilder::build(car, GeneratedTrack::spec(i));
      car.addComponent<vehicle::AiDriver>().setPath(generated.path);
    }
  });
  ground.step();
  const Stopwatch watch;
  ground.step(kGeneratedSteps);
  return watch.seconds() * 1e6 / (static_cast<double>(kGeneratedSteps) * cars);
}

// The same for three cars in plain Bullet over the same generated track.
double generatedBulletCarStep(int pieces) {
  constexpr int kCars = 3;
  GeneratedTrack generated(pieces);
  vehicle::ProvingGround layout([&](engine::Scene& scene) { generated.build(scene); });
  PlainBulletWorld bullet(layout.scene(), 20.f);
  for (int i = 0; i < kCars; ++i) bullet.addCar(GeneratedTrack::spec(i), generated.start(i), generated.rotation());
  const auto drive = followPath(bullet, generated.path->waypoints());
  bullet.step(drive);
  const Stopwatch watch;
  for (int i = 0; i < kGeneratedSteps; ++i) bullet.step(drive);
  return watch.seconds() * 1e6 / (static_cast<double>(kGeneratedSteps) * kCars);
}

// What the races keep, read as the soak reads it: after the allocator has
// handed back the pages it only holds free.
double keptResidentMiB() {
  releaseFreedMemory();
  return static_cast<double>(residentMemoryBytes()) / (1024.0 * 1024.0);
}

// What the process has allocated and not freed, which no allocator slack moves.
double allocatedMiB() {
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

GameAssets silentAssets(const audio::ClipLibrary& clips) {
  return GameAssets{clips, levels::LevelRoster::scan(findAssetFolder() / "levels")};
}

void runRaceBenchmarks(std::vector<BenchFigure>& figures) {
  const audio::ClipLibrary clips(audio::ClipLibrary::Sound::Silent);
  const GameAssets assets = silentAssets(clips);
  double worstRatio = 0.0;
  for (int level = 1; level <= assets.levels.count(); ++level) {
    const CarStep step = raceCarStep(assets, level, figures);
    worstRatio = std::max(worstRatio, step.layer / step.bullet);
  }
  figures.push_back({"race_worst_layer_over_bullet", worstRatio, "x"});
}

void runScaleBenchmarks(std::vector<BenchFigure>& figures) {
  for (int cars : {3, 10, 30})
    figures.push_back({"scale_" + std::to_string(cars) + "_cars_car_step", generatedCarStep(cars, 500), "us"});
  const double shortest = generatedCarStep(3, 100);
  figures.push_back({"scale_100_pieces_car_step", shortest, "us"});
  figures.push_back({"scale_500_pieces_car_step", generatedCarStep(3, 500), "us"});
  const double longest = generatedCarStep(3, 2000);
  figures.push_back({"scale_2000_pieces_car_step", longest, "us"});
  figures.push_back({"scale_2000_over_100_pieces", longest / shortest, "x"});
  const double bulletShortest = generatedBulletCarStep(100);
  const double bulletLongest = generatedBulletCarStep(2000);
  figures.push_back({"scale_100_pieces_bullet_car_step", bulletShortest, "us"});
  figures.push_back({"scale_2000_pieces_bullet_car_step", bulletLongest, "us"});
  figures.push_back({"scale_bullet_2000_over_100_pieces", bulletLongest / bulletShortest, "x"});
}

void runRaceMemoryBenchmarks(std::vector<BenchFigure>& figures) {
  const audio::ClipLibrary clips(audio::ClipLibrary::Sound::Silent);
  const GameAssets assets = silentAssets(clips);
  {
    BenchRace race(assets);
    const double ms = medianOfTrials(5, [&] {
      const Stopwatch build;
      race.start(3);
      return build.seconds() * 1e3;
    });
    figures.push_back({"race_scene_creation", ms, "ms"});
  }

  // Ten races in one process, the levels in turn, after a first lap over
  // every level: each level has then been as large as it gets, so what the
  // ten leave resident beyond the lap is what races keep, not a bigger level.
  BenchRace race(assets);
  const int levels = assets.levels.count();
  auto raceLevel = [&](int level) {
    race.start(level);
    race.drive();
    for (int frames = 0; !race.finished() && frames < kMaxRaceFrames; ++frames) race.frame();
  };
  for (int level = 1; level <= levels; ++level) raceLevel(level);
  const double afterLap = keptResidentMiB();
  const double allocatedAfterLap = allocatedMiB();
  // The ten end on the level the lap ended on, so both readings follow the same level.
  for (int i = 0; i < 10; ++i) raceLevel(1 + ((levels - 10 + i) % levels + levels) % levels);
  figures.push_back({"ten_races_resident_after_first_lap", afterLap, "MiB"});
  figures.push_back({"ten_races_resident_growth", keptResidentMiB() - afterLap, "MiB"});
  figures.push_back({"ten_races_allocated_growth", allocatedMiB() - allocatedAfterLap, "MiB"});
}

// Apart, so one part can be measured on its own: `gravadrome_bench race_scale`.
const BenchRegistrar kRaces("race", runRaceBenchmarks);
const BenchRegistrar kScale("race_scale", runScaleBenchmarks);
const BenchRegistrar kMemory("race_memory", runRaceMemoryBenchmarks);

}  // namespace
