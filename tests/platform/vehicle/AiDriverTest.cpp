/*
 * Drives cars along the test track with AiDriver and checks how each run ends: finished or not,
 * how many recoveries, how low the car got and how long it took. A test builds a TrackWorld whose
 * setup callback adds the car and its driver, then hands over to driveToTheEnd, which steps the
 * world and returns an Outcome. The callback leaves plain pointers in the test's locals, and these
 * are good only as long as that world lives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vehicle/AiDriver.h"
#include "tests/platform/vehicle/VehicleWorld.h"

namespace {

using vehicle::AiDriver;
using vehicle::WaypointPath;
using vehicle_test::kStepsPerSecond;

// Ninety seconds counted in physics steps; it ends the run of a car that never arrives.
constexpr int kTimeLimit = 90 * kStepsPerSecond;

// Moves its object along a path like a car ahead would: a gentle start, then
// a steady speed, stopping at the end.
class PathRunner : public engine::Component {
 public:
  // The path is held by reference and must outlive this component. startAt is a distance along the
  // path, not a waypoint index.
  PathRunner(const WaypointPath& path, float startAt, float speed) : path_(path), progress_(startAt), cruise_(speed) {}
  bool arrived() const { return progress_ >= path_.length(); }

 protected:
  // Speed grows by 3 per second from 2 up to the cruise speed, so a cruise of 20 is reached after
  // (20 - 2) / 3 = 6 seconds. Progress is clamped to the path's length, so at the end it equals
  // the length exactly and arrived() turns true.
  void onPhysicsStep() override {
    speed_ = std::min(cruise_, speed_ + 3.f * engine().time().fixedDeltaTime());
    progress_ = std::min(path_.length(), progress_ + speed_ * engine().time().fixedDeltaTime());
    transform().setPosition(path_.pointAt(progress_) + glm::vec3(0.f, 0.8f, 0.f));
  }

 private:
  const WaypointPath& path_;
  float progress_;
  float cruise_;
  float speed_ = 2.f;
};

// The result of one run. The lowest height starts out huge so that the first measured height
// replaces it.
struct Outcome {
  bool finished = false;
  int recoveries = 0;
  float lowest = 1e9f;  // the car's lowest height while driving
  float seconds = 0.f;
};

// Drives `driver`'s car on the track until it has stopped at the end or the time is up.
Outcome driveToTheEnd(vehicle::ProvingGround& ground, AiDriver& driver, const std::function<void(int)>& eachStep = {}) {
  Outcome run;
  auto& car = *driver.object().getComponent<vehicle::VehicleController>();
  for (int step = 0; step < kTimeLimit; ++step) {
    ground.step();
    if (eachStep) eachStep(step);
    run.lowest = std::min(run.lowest, vehicle_test::positionOf(car).y);
    // Both conditions are needed: a car at the start is slow but has not finished, and one that
    // has finished may still be rolling. The lowest height therefore covers the final braking too.
    if (driver.finished() && car.speedKmh() < 1.f) break;
  }
  run.finished = driver.finished();
  run.recoveries = driver.recoveries();
  run.seconds = static_cast<float>(ground.time());
  return run;
}

// Without a position and rotation the car stands at the track's own start; the recovery tests pass
// others to begin in trouble. The driver keeps its default mode, so a test that wants a chase has
// to set it.
AiDriver& addDriver(engine::Scene& scene, WaypointPath& path, const vehicle::CarTuning& spec,
                    const glm::vec3& position = vehicle::TestTrack::startPosition(),
                    const glm::quat& rotation = vehicle::TestTrack::startRotation()) {
  auto& car = vehicle_test::addCar(scene, spec, position, rotation);
  auto& driver = car.object().addComponent<AiDriver>();
  driver.setPath(&path);
  return driver;
}

TEST(AiDriver, EveryCarFollowsTheWaypointsToTheEndOfTheTestTrack) {
  for (const vehicle::CarTuning& spec : vehicle_test::allCars()) {
    AiDriver* driver = nullptr;
    // Each car gets a new world, so nothing carries over from the run before, and the spec's name
    // in the messages tells which car failed.
    vehicle_test::TrackWorld world(
        [&](engine::Scene& scene, WaypointPath& path) { driver = &addDriver(scene, path, spec); });
    const Outcome run = driveToTheEnd(world.ground, *driver);
    EXPECT_TRUE(run.finished) << spec.name;
    EXPECT_EQ(run.recoveries, 0) << spec.name;
    // Over the gap the car flies above the landing; below the road it would have fallen.
    EXPECT_GT(run.lowest, 0.3f) << spec.name;
    EXPECT_LT(run.seconds, 40.f) << spec.name;
  }
}

TEST(AiDriver, ChasesATargetMovingAlongTheTrackAllTheWay) {
  AiDriver* driver = nullptr;
  engine::SceneObject* leader = nullptr;
  const PathRunner* runner = nullptr;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
    leader = &scene.createObject("Leader");
    // The leader starts 30 along the path and is at its full speed of 20 after about 6 seconds,
    // before the gap is first measured at 10 seconds.
    runner = &leader->addComponent<PathRunner>(path, 30.f, 20.f);
    path.setTarget(leader);
    driver = &addDriver(scene, path, cars::CarCatalog::opponentCars()[0]);
    driver->setMode(AiDriver::Mode::ChaseTarget);
  });
  float widestGap = 0.f;
  float closest = 1e9f;
  const Outcome run = driveToTheEnd(world.ground, *driver, [&](int step) {
    // From when it has caught up until the target stops at the end.
    if (step < 10 * kStepsPerSecond || runner->arrived()) return;
    const auto& car = *driver->object().getComponent<vehicle::VehicleController>();
    const float gap = glm::distance(vehicle_test::positionOf(car), leader->transform().position());
    widestGap = std::max(widestGap, gap);
    closest = std::min(closest, gap);
  });
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.recoveries, 0);
  EXPECT_GT(run.lowest, 0.3f);
  // It kept up with the target and kept its distance.
  EXPECT_LT(widestGap, 22.f);
  EXPECT_GT(closest, 8.f);
}

// Covers a path with no target and a path whose target is the chasing car itself. A car steering
// for its own position would have nowhere to go, so both must end like a plain waypoint run,
// without a recovery.
TEST(AiDriver, InChaseModeWithoutAUsableTargetItFollowsTheWaypoints) {
  for (const bool targetIsItself : {false, true}) {
    AiDriver* driver = nullptr;
    vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
      driver = &addDriver(scene, path, cars::CarCatalog::playerCars()[0]);
      driver->setMode(AiDriver::Mode::ChaseTarget);
      if (targetIsItself) path.setTarget(&driver->object());
    });
    const Outcome run = driveToTheEnd(world.ground, *driver);
    EXPECT_TRUE(run.finished) << (targetIsItself ? "chasing itself" : "no target");
    EXPECT_EQ(run.recoveries, 0);
  }
}

// A starting pose the car cannot simply drive away from; the text becomes part of the test's name.
struct TroubleCase {
  const char* what;
  glm::vec3 position;
  glm::quat rotation;
};

class RecoversFrom : public ::testing::TestWithParam<TroubleCase> {};

TEST_P(RecoversFrom, TroubleAndStillFinishes) {
  AiDriver* driver = nullptr;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
    driver = &addDriver(scene, path, cars::CarCatalog::playerCars()[1], GetParam().position, GetParam().rotation);
  });
  const Outcome run = driveToTheEnd(world.ground, *driver);
  // At least one recovery proves that the pose really was trouble; the exact number is left open,
  // since getting out may take more than one attempt.
  EXPECT_GE(run.recoveries, 1);
  EXPECT_TRUE(run.finished);
}

// Half a turn about Z puts the first car on its roof while it still faces along Z. The second is
// upright, as glm::quat takes w first and (1, 0, 0, 0) is no rotation, but it is set 30 out to the
// side.
INSTANTIATE_TEST_SUITE_P(Troubles, RecoversFrom,
                         ::testing::Values(TroubleCase{"upside down",
                                                       {0.f, 0.6f, 20.f},
                                                       glm::angleAxis(glm::radians(180.f), glm::vec3(0, 0, 1))},
                                           TroubleCase{
                                               "off the edge", {30.f, 3.f, 20.f}, glm::quat(1.f, 0.f, 0.f, 0.f)}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest does not accept spaces in parameter names, so "upside
                           // down" becomes "upside_down".
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(AiDriver, PicksUpThePathAgainAfterItsCarWasMovedBack) {
  AiDriver* driver = nullptr;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
    driver = &addDriver(scene, path, cars::CarCatalog::playerCars()[0]);
  });
  world.ground.step(12 * kStepsPerSecond);
  const size_t reached = driver->currentWaypoint();
  // The car must be well along the path first, or the fall of the index checked below would prove
  // nothing; a failure here ends the test.
  ASSERT_GT(reached, 40u);
  // As a respawn onto an earlier checkpoint would.
  driver->object().getComponent<vehicle::VehicleController>()->placeAt(vehicle::TestTrack::startPosition(),
                                                                       vehicle::TestTrack::startRotation());
  // Two steps must be enough for the index to drop from above 40 to below 10, so the driver has to
  // be able to go back along the path and not just count forward.
  world.ground.step(2);
  EXPECT_LT(driver->currentWaypoint(), 10u);
  const Outcome run = driveToTheEnd(world.ground, *driver);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.recoveries, 0);
}

TEST(AiDriver, RadiusRuleRunsEveryFrameAndATightRadiusStillGetsThrough) {
  AiDriver* driver = nullptr;
  int calls = 0;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
    driver = &addDriver(scene, path, cars::CarCatalog::opponentCars()[1]);
    driver->radiusRule = [&calls](AiDriver& d) {
      ++calls;
      d.setPassRadius(2.f);
    };
  });
  // Building the world has not called the rule yet, so the default still stands; after that, ten
  // steps give exactly ten calls.
  EXPECT_EQ(driver->passRadius(), AiDriver::kDefaultPassRadius);
  world.ground.step(10);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(driver->passRadius(), 2.f);
  const Outcome run = driveToTheEnd(world.ground, *driver);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.recoveries, 0);
}

TEST(AiDriver, ComesToRestAtTheEndOfAnOpenPath) {
  AiDriver* driver = nullptr;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, WaypointPath& path) {
    driver = &addDriver(scene, path, cars::CarCatalog::playerCars()[2]);
  });
  ASSERT_TRUE(driveToTheEnd(world.ground, *driver).finished);
  // The run above ends as soon as the car is slower than 1 km/h. Three more seconds show that it
  // stays at rest and does not set off again.
  world.ground.step(3 * kStepsPerSecond);
  const auto& car = *driver->object().getComponent<vehicle::VehicleController>();
  EXPECT_LT(car.speedKmh(), 1.f);
  const glm::vec3 end = world.path->at(world.path->size() - 1).position;
  EXPECT_LT(glm::distance(vehicle_test::positionOf(car), end), 25.f);
}

}  // namespace
