// Every shipped level is raced end to end by computer drivers, three cars
// from the three spawn points as in a race: a level is good only when they
// all finish it without falling off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cars/CarCatalog.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/ProvingGround.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"
#include "scenes/levels/TrackBuilder.h"
#include "tests/scenes/ShippedLevels.h"

namespace {

constexpr int kStepsPerSecond = 50;
// Well over the pace of a clean run: a driver that needs longer got stuck or fell.
constexpr float kSecondsPerKilometre = 90.f;

// Remembers the cars that reach its trigger: the finish line, or a tile of the fall zone.
class Arrivals : public engine::Component {
 public:
  explicit Arrivals(std::set<const engine::SceneObject*>& cars) : cars_(&cars) {}
  void onTriggerEnter(engine::Collider& other) override {
    if (auto* car = other.object().getComponentInParent<vehicle::VehicleController>()) cars_->insert(&car->object());
  }

 private:
  std::set<const engine::SceneObject*>* cars_;
};

// How one car's race went.
struct Result {
  std::string car;
  bool finished = false;
  bool fell = false;
  int recoveries = 0;
  size_t waypoint = 0;  // where its driver was heading at the end
  glm::vec3 position{0.f};
};

struct Race {
  std::vector<Result> cars;  // by spawn point
  float seconds = 0.f;
};

// A car and the spawn point it starts from.
struct Entry {
  const vehicle::CarTuning* spec;
  size_t spawn;
};

// The opponents drive in every race; the player's cars too when the player hands over to the autopilot.
std::vector<const vehicle::CarTuning*> everyCar() {
  std::vector<const vehicle::CarTuning*> cars;
  for (const auto* list : {&cars::CarCatalog::opponentCars(), &cars::CarCatalog::playerCars()})
    for (const vehicle::CarTuning& spec : *list) cars.push_back(&spec);
  return cars;
}

Race race(int level, const std::vector<Entry>& entries) {
  Race run;
  std::vector<vehicle::AiDriver*> drivers;
  std::set<const engine::SceneObject*> finished, fallen;
  levels::BuiltTrack track;
  vehicle::ProvingGround ground([&](engine::Scene& scene) {
    std::string error;
    auto built = levels::buildTrackFile(scene, scenes_test::shippedLevels().file(level), levels::TrackLook::standard(),
                                        level, true, error);
    ASSERT_TRUE(built) << error;
    track = *built;
    track.finish->addComponent<Arrivals>(finished);
    for (engine::SceneObject* tile : track.root->findChild("FallZone")->children())
      tile->addComponent<Arrivals>(fallen);
    auto& path = scene.createObject("Path").addComponent<vehicle::WaypointPath>();
    path.setWaypoints(track.waypoints);
    for (const Entry& entry : entries) {
      engine::SceneObject& car = scene.createObject(entry.spec->name);
      car.transform().setPositionAndRotation(track.spawns[entry.spawn].position, track.spawns[entry.spawn].rotation);
      vehicle::CarBuilder::build(car, *entry.spec);
      drivers.push_back(&car.addComponent<vehicle::AiDriver>());
      drivers.back()->setPath(&path);
    }
  });
  const int limit = static_cast<int>(track.length / 1000.f * kSecondsPerKilometre * kStepsPerSecond);
  ground.stepUntil([&] { return finished.size() == drivers.size(); }, limit);
  run.seconds = static_cast<float>(ground.time());
  for (const vehicle::AiDriver* driver : drivers) {
    const engine::SceneObject& car = driver->object();
    run.cars.push_back({car.name(), finished.count(&car) > 0, fallen.count(&car) > 0, driver->recoveries(),
                        driver->currentWaypoint(), car.getComponent<physics::Rigidbody>()->position()});
  }
  return run;
}

std::string where(int level, const Result& car) {
  return "level " + std::to_string(level) + ", " + car.car + ": heading for waypoint " + std::to_string(car.waypoint) +
         " at (" + std::to_string(car.position.x) + ", " + std::to_string(car.position.y) + ", " +
         std::to_string(car.position.z) + ")";
}

class LevelsDrive : public ::testing::Test {
 protected:
  // The signs' colour sweep logs every frame; the races would drown in it.
  void SetUp() override { engine::Log::setMinimumLevel(engine::LogLevel::Warning); }
  void TearDown() override { engine::Log::setMinimumLevel(engine::LogLevel::Info); }
};

TEST_F(LevelsDrive, EveryCarFinishesEveryLevelAloneWithoutFalling) {
  for (int level = 1; level <= scenes_test::shippedLevels().count(); ++level)
    for (const vehicle::CarTuning* spec : everyCar()) {
      const Race run = race(level, {{spec, levels::kPlayerSpawn}});
      const Result& car = run.cars.at(0);
      EXPECT_TRUE(car.finished) << where(level, car);
      EXPECT_FALSE(car.fell) << where(level, car);
      EXPECT_EQ(car.recoveries, 0) << where(level, car);
    }
}

// Three drivers on one line bump each other now and then (they do not steer
// round cars), and one may be knocked off and put back; all must still finish.
TEST_F(LevelsDrive, AFullGridFinishesEveryLevel) {
  const auto& players = cars::CarCatalog::playerCars();
  const auto& opponents = cars::CarCatalog::opponentCars();
  for (int level = 1; level <= scenes_test::shippedLevels().count(); ++level)
    for (size_t i = 0; i < players.size(); ++i) {
      const Race run = race(level, {{&players[i], levels::kPlayerSpawn},
                                    {&opponents[i % opponents.size()], levels::kFirstOpponentSpawn},
                                    {&opponents[(i + 1) % opponents.size()], levels::kSecondOpponentSpawn}});
      for (const Result& car : run.cars) EXPECT_TRUE(car.finished) << where(level, car);
    }
}

}  // namespace
