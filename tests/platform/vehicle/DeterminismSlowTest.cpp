#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/vehicle/AiDriver.h"
#include "tests/platform/vehicle/VehicleWorld.h"

namespace {

using vehicle::AiDriver;

// FNV-1a over the exact bits of every car's pose after every step.
class PoseHash {
 public:
  void add(const glm::vec3& position, const glm::quat& rotation) {
    const float values[] = {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Three computer-driven cars on the test track for 60 s: two follow the
// waypoints (side by side, so they also meet), one chases the first.
uint64_t sixtySeconds(const vehicle::CarTuning& leaderSpec) {
  std::vector<vehicle::VehicleController*> cars;
  vehicle_test::TrackWorld world([&](engine::Scene& scene, vehicle::WaypointPath& path) {
    const vehicle::CarTuning specs[] = {leaderSpec, cars::CarCatalog::opponentCars()[1],
                                      cars::CarCatalog::opponentCars()[2]};
    const glm::vec3 starts[] = {{-2.5f, 1.2f, 14.f}, {2.5f, 1.2f, 14.f}, {0.f, 1.2f, 5.f}};
    for (int i = 0; i < 3; ++i) {
      auto& car = vehicle_test::addCar(scene, specs[i], starts[i], vehicle::TestTrack::startRotation(),
                                       "Car" + std::to_string(i));
      auto& driver = car.object().addComponent<AiDriver>();
      driver.setPath(&path);
      if (i == 2) driver.setMode(AiDriver::Mode::ChaseTarget);
      cars.push_back(&car);
    }
    path.setTarget(&cars[0]->object());
  });
  PoseHash hash;
  for (int step = 0; step < 60 * vehicle_test::kStepsPerSecond; ++step) {
    world.ground.step();
    for (const auto* car : cars) hash.add(car->rigidbody()->position(), car->rigidbody()->rotation());
  }
  return hash.value();
}

TEST(VehicleDeterminism, TheSameSixtySecondsTwiceGiveTheSamePoses) {
  const vehicle::CarTuning& leader = cars::CarCatalog::playerCars()[0];
  const uint64_t first = sixtySeconds(leader);
  EXPECT_EQ(sixtySeconds(leader), first);
  // The hash does see the driving: another leader drives differently.
  EXPECT_NE(sixtySeconds(cars::CarCatalog::playerCars()[2]), first);
}

}  // namespace
