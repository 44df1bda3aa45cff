/*
 * Drives cars through trigger volumes and checks what their handlers do to class-wide state.
 * Falling cars collect pickups; kinematic ones are put into and out of zones by setting their
 * position, with frames run in between so that enter, stay and exit reports arrive. The opponents
 * share one slow-zone flag, which the pass radius rule turns into a radius for each driver. Since
 * the flags and the pickup count are static, they outlast a scene, and the tests plant old values
 * to show that a start clears them.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "RaceScene.h"
#include "platform/vehicle/AiDriver.h"
#include "race/EnemyReborn.h"
#include "race/LivesCalculations.h"
#include "race/PassRadiusRule.h"

namespace race_test {
namespace {

// --- nitro pickups ---------------------------------------------------------

constexpr int32_t kTopCount = std::numeric_limits<int32_t>::max();

struct PickupCase {
  const char* label;
  bool player;
  int32_t before;
  int32_t after;
};

class NitroPickupTest : public RaceScene, public ::testing::WithParamInterface<PickupCase> {};

// The car has two colliders side by side that reach the pickup in the same step.
TEST_P(NitroPickupTest, PickupGoesOffAndOnlyThePlayerCountsItOnce) {
  const PickupCase& c = GetParam();
  engine::SceneObject* pickup = nullptr;
  build([&](engine::Scene& s) {
    // The pickup's top is at 2.5 and the car's underside at 4.5, so the car falls two units before
    // they touch. The two colliders cover x from -1 to 0 and from 0 to 1 at the same height, both
    // within the pickup's width of 3, so a handler that counted contacts would add 2.
    pickup = &volume(s, "Nos", "NosCollider", {0, 2, 0}, {3, 1, 3});
    engine::SceneObject& car = boxCar(s, "Car", c.player ? "Player" : "EnemyCom", {0, 5, 0}, false);
    car.getComponent<physics::BoxCollider>()->setCenter({-0.5f, 0.f, 0.f});
    engine::SceneObject& side = car.createChild("Side");
    side.transform().setLocalPosition({0.5f, 0.f, 0.f});
    side.addComponent<physics::BoxCollider>().setSize({1.f, 1.f, 2.f});
    if (c.player)
      car.addComponent<LivesCalculations>();
    else
      car.addComponent<EnemyReborn>();
  });
  frames(1);
  // Set after the first frame, so nothing the car's start does to the count can disturb the case.
  LivesCalculations::NosCollected = c.before;

  ASSERT_GT(framesUntil([&] { return !pickup->activeSelf(); }, 200), 0);
  frames(50);  // the car falls on through where the pickup was
  EXPECT_EQ(LivesCalculations::NosCollected, c.after);
  EXPECT_FALSE(pickup->activeSelf());
}

// The last case starts at the largest int32_t: the count has to stay there, not wrap round to a
// negative number.
INSTANTIATE_TEST_SUITE_P(Race, NitroPickupTest,
                         ::testing::Values(PickupCase{"Player", true, 4, 5}, PickupCase{"Opponent", false, 4, 4},
                                           PickupCase{"PlayerAtTheTopOfTheRange", true, kTopCount, kTopCount}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- the player's zone flags -----------------------------------------------

struct ZoneCase {
  // Serves as the test's label too. The volume's tag is the same in each case, so the name is what
  // tells the zones apart.
  const char* volumeName;
  bool* flag;
};

class PlayerZoneTest : public RaceScene, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(PlayerZoneTest, EnteringSetsOnlyItsFlagAndLeavingClearsIt) {
  const ZoneCase& c = GetParam();
  engine::SceneObject* car = nullptr;
  build([&](engine::Scene& s) {
    volume(s, c.volumeName, "Untagged", {0, 0, 0}, {4, 4, 4});
    // Kinematic, so it stays where the test puts it; at x = -10 it is well clear of the zone,
    // which ends at x = -2.
    car = &boxCar(s, "Car", "Player", {-10, 0, 0}, true);
    car->addComponent<LivesCalculations>();
  });
  bool* const flags[] = {&LivesCalculations::IsSlowColliderPlayer, &LivesCalculations::cameraHieght,
                         &LivesCalculations::AwayNow};
  // Left over from an earlier race: the car's start clears it.
  *c.flag = true;
  frames(1);
  EXPECT_FALSE(*c.flag);

  car->transform().setPosition({0, 0, 0});
  frames(3);  // enter, then stay reports
  // Compares addresses, not values: the flag under test must be true and the other two false.
  for (bool* flag : flags) EXPECT_EQ(*flag, flag == c.flag);

  car->transform().setPosition({10, 0, 0});
  frames(1);
  for (bool* flag : flags) EXPECT_FALSE(*flag);
}

INSTANTIATE_TEST_SUITE_P(Race, PlayerZoneTest,
                         ::testing::Values(ZoneCase{"LowSpeedCollider", &LivesCalculations::IsSlowColliderPlayer},
                                           ZoneCase{"CameraHighPoint", &LivesCalculations::cameraHieght},
                                           ZoneCase{"AwayNow", &LivesCalculations::AwayNow}),
                         [](const auto& info) { return std::string(info.param.volumeName); });

// --- the opponents' shared slow-zone flag ----------------------------------

class OpponentSlowZoneTest : public RaceScene {
 protected:
  void SetUp() override {
    build([&](engine::Scene& s) {
      volume(s, "LowSpeedCollider", "Untagged", {0, 0, 0}, {6, 4, 6});
      // The lanes at z = -1.5 and 1.5 keep the two cars, each 2 long in z, one unit apart when
      // both are inside the zone.
      first = &opponent(s, "First", {-10, 0, -1.5f});
      second = &opponent(s, "Second", {-20, 0, 1.5f});
    });
  }

  engine::SceneObject& opponent(engine::Scene& s, const std::string& name, const glm::vec3& position) {
    engine::SceneObject& car = boxCar(s, name, "EnemyCom", position, true);
    car.addComponent<EnemyReborn>();
    auto& driver = car.addComponent<vehicle::AiDriver>();
    // Neither 10 nor 2, the radii the rule gives, so a reading of 7 would mean the rule had not
    // run.
    driver.setPassRadius(7.f);
    driver.radiusRule = race::passRadiusRule;
    return car;
  }
  // Into the zone or out of it, keeping its lane.
  static void place(engine::SceneObject& car, float x) {
    const glm::vec3 at = car.transform().position();
    car.transform().setPosition({x, at.y, at.z});
  }
  static float radius(engine::SceneObject& car) { return car.getComponent<vehicle::AiDriver>()->passRadius(); }
  void expectRadii(float expected) {
    EXPECT_EQ(radius(*first), expected);
    EXPECT_EQ(radius(*second), expected);
  }

  engine::SceneObject* first = nullptr;
  engine::SceneObject* second = nullptr;
};

TEST_F(OpponentSlowZoneTest, EnterAndStaySetTheFlagAndExitClearsIt) {
  // A leftover from an earlier race, which the opponents' start must clear within the first frame.
  EnemyReborn::IsSlowCollider = true;
  frames(1);
  EXPECT_FALSE(EnemyReborn::IsSlowCollider);
  expectRadii(10.f);  // the configured radius is overridden from the first frame

  place(*first, 0.f);
  frames(1);
  EXPECT_TRUE(EnemyReborn::IsSlowCollider);
  // Only the first car is inside, yet both radii shrink, because the rule reads the shared flag.
  expectRadii(2.f);
  // Cleared behind its back, it is set again by the next stay report.
  EnemyReborn::IsSlowCollider = false;
  frames(1);
  EXPECT_TRUE(EnemyReborn::IsSlowCollider);

  place(*first, 10.f);
  frames(1);
  EXPECT_FALSE(EnemyReborn::IsSlowCollider);
  expectRadii(10.f);
}

TEST_F(OpponentSlowZoneTest, OneOpponentInsideTightensBothUntilTheLastLeaves) {
  frames(1);
  place(*first, 0.f);
  place(*second, 0.f);
  frames(1);
  expectRadii(2.f);

  // The second one's exit clears the shared flag; the first one's next stay sets it again.
  place(*second, 10.f);
  // Two frames leave room for both orders of reports: if the exit is handled after the first car's
  // stay, the flag is false until the next frame.
  frames(2);
  EXPECT_TRUE(EnemyReborn::IsSlowCollider);
  expectRadii(2.f);

  place(*first, 10.f);
  frames(3);
  // With nobody left inside, no stay report sets the flag again, so the exit's clearing lasts.
  EXPECT_FALSE(EnemyReborn::IsSlowCollider);
  expectRadii(10.f);
}

}  // namespace
}  // namespace race_test
