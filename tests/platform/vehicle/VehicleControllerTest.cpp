/*
 * Drives cars on a flat floor in fixed physics steps and checks how they move, steer, land, reset
 * and use nitro. The driving tests share one path: a FloorWorld drops the car from a small height,
 * steps let it settle, inputs such as throttle and steering are set and stay in force, more steps
 * run, and the rigidbody is read back. Two tests, on drawn wheels and on disabled nitro, compare
 * whole runs for exact equality, so both runs must take the same steps with the same inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelVisuals.h"
#include "tests/platform/vehicle/VehicleWorld.h"

namespace {

using vehicle::VehicleController;
using vehicle_test::FloorWorld;
using vehicle_test::kStepsPerSecond;

// glm::angleAxis wants radians and a unit axis, so callers pass one of the coordinate axes.
glm::quat turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// A yaw of 0 leaves the nose along +Z; 90 degrees about +Y swings it to +X. The expected direction
// must be a unit vector, because the test projects the distance travelled onto it.
struct HeadingCase {
  float yawDegrees;
  glm::vec3 expectedDirection;
};

class DrivesAlongItsNose : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(DrivesAlongItsNose, FullThrottleGoesStraightAhead) {
  FloorWorld world(cars::CarCatalog::playerCars()[0], {0.f, 1.2f, 0.f}, turn(GetParam().yawDegrees, {0, 1, 0}));
  world.ground.step(kStepsPerSecond);
  // Measured after a second of settling, so that the drop from 1.2 m onto the wheels does not
  // count as travel.
  const glm::vec3 start = vehicle_test::positionOf(*world.car);
  world.car->setThrottle(1.f);
  world.ground.step(4 * kStepsPerSecond);

  const glm::vec3 travelled = vehicle_test::positionOf(*world.car) - start;
  EXPECT_GT(glm::dot(travelled, GetParam().expectedDirection), 30.f);
  // Taking away the part along the expected direction leaves the drift to the side and in height,
  // which must stay under half a metre.
  EXPECT_LT(glm::length(travelled - GetParam().expectedDirection * glm::dot(travelled, GetParam().expectedDirection)),
            0.5f);
  EXPECT_GT(world.car->speedKmh(), 50.f);
  EXPECT_NEAR(world.car->speedKmh(), world.car->forwardSpeed() * 3.6f, 0.5f);
  EXPECT_GT(vehicle_test::upness(*world.car), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Headings, DrivesAlongItsNose,
                         ::testing::Values(HeadingCase{0.f, {0.f, 0.f, 1.f}}, HeadingCase{90.f, {1.f, 0.f, 0.f}}));

TEST(VehicleController, PositiveSteeringTurnsRightAndNegativeLeft) {
  for (const float steering : {1.f, -1.f}) {
    FloorWorld world;
    world.ground.step(kStepsPerSecond);
    world.car->setThrottle(0.5f);
    world.car->setSteering(steering);
    world.ground.step(3 * kStepsPerSecond);
    const glm::vec3 forward = world.car->rigidbody()->rotation() * glm::vec3(0.f, 0.f, 1.f);
    // Right is +X in the world frame.
    EXPECT_GT(forward.x * steering, 0.5f) << "steering " << steering;
  }
}

TEST(VehicleController, SteeringLockShrinksWithSpeed) {
  FloorWorld world;
  world.ground.step(kStepsPerSecond);
  // Read while the car stands, before the throttle is set, so it can be compared with the full
  // lock of the spec.
  const float standing = world.car->steeringLock();
  world.car->setThrottle(1.f);
  world.ground.step(6 * kStepsPerSecond);
  EXPECT_NEAR(standing, glm::radians(world.car->spec().steerLockDegrees), 1e-3f);
  EXPECT_LT(world.car->steeringLock(), standing * 0.7f);
}

TEST(VehicleController, NoCarRollsOverOnAFlatCurveAtFullThrottleAndFullLock) {
  for (const vehicle::CarTuning& spec : vehicle_test::allCars()) {
    FloorWorld world(spec);
    world.ground.step(kStepsPerSecond);
    world.car->setThrottle(1.f);
    world.car->setSteering(1.f);
    float lowest = 1.f;
    for (int i = 0; i < 12 * kStepsPerSecond; ++i) {
      world.ground.step();
      // Keeps the worst tilt of the whole run. Looking only at the end would miss a car that tips
      // and falls back onto its wheels. An upness of 0.95 is a lean of about 18 degrees.
      lowest = std::min(lowest, vehicle_test::upness(*world.car));
    }
    EXPECT_GT(lowest, 0.95f) << spec.name;
    EXPECT_EQ(world.car->wheelsOnGround(), 4) << spec.name;
  }
}

TEST(VehicleController, BrakeStopsTheCarThenReversesIt) {
  FloorWorld world;
  world.ground.step(kStepsPerSecond);
  world.car->setThrottle(1.f);
  world.ground.step(3 * kStepsPerSecond);
  world.car->setThrottle(0.f);
  // The brake stays pressed from here to the end, so the same input has to stop the car first and
  // then drive it backwards.
  world.car->setBrake(1.f);
  const int stopped = world.ground.stepUntil([&] { return world.car->forwardSpeed() < 0.3f; }, 5 * kStepsPerSecond);
  EXPECT_GT(stopped, 0);
  world.ground.step(3 * kStepsPerSecond);
  EXPECT_LT(world.car->forwardSpeed(), -1.f);
}

struct Tilt {
  float pitchDegrees;
  float rollDegrees;
};

class LandsFromTenMetres : public ::testing::TestWithParam<Tilt> {};

TEST_P(LandsFromTenMetres, OnItsWheels) {
  // The right-hand factor acts first: the car is rolled about its own length, then the result is
  // pitched about X.
  const glm::quat tilt = turn(GetParam().pitchDegrees, {1, 0, 0}) * turn(GetParam().rollDegrees, {0, 0, 1});
  for (const vehicle::CarTuning& spec : cars::CarCatalog::playerCars()) {
    // 11.2 m is ten metres above the usual start height of 1.2 m.
    FloorWorld world(spec, {0.f, 11.2f, 0.f}, tilt);
    world.ground.step(5 * kStepsPerSecond);
    EXPECT_GT(vehicle_test::upness(*world.car), 0.97f) << spec.name;
    EXPECT_EQ(world.car->wheelsOnGround(), 4) << spec.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Tilts, LandsFromTenMetres,
                         ::testing::Values(Tilt{0.f, 0.f}, Tilt{-30.f, 0.f}, Tilt{35.f, 0.f}, Tilt{0.f, 30.f},
                                           Tilt{20.f, -25.f}));

TEST(VehicleController, WheelsStandOnTheRoadThroughATriggerVolume) {
  const auto restingHeight = [](bool withTrigger) {
    FloorWorld world(cars::CarCatalog::playerCars()[0], {0.f, 1.2f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f),
                     [withTrigger](engine::Scene& scene) {
                       if (!withTrigger) return;
                       engine::SceneObject& volume = scene.createObject("CheckPoint");
                       // The car starts inside this box, so a wheel that took a trigger for road
                       // would find it at once, and the car would come to rest at another height
                       // than in the open.
                       volume.transform().setPosition({0.f, 1.f, 0.f});
                       auto& box = volume.addComponent<physics::BoxCollider>();
                       box.setTrigger(true);
                       box.setSize({8.f, 4.f, 8.f});
                     });
    world.ground.step(2 * kStepsPerSecond);
    EXPECT_EQ(world.car->wheelsOnGround(), 4) << (withTrigger ? "inside a trigger" : "in the open");
    return vehicle_test::positionOf(*world.car).y;
  };
  EXPECT_NEAR(restingHeight(true), restingHeight(false), 0.005f);
}

// Drawing reads where the wheels are every frame; that must not change how the
// car drives (downforce and anti-roll read the wheels' contact from the step).
TEST(VehicleController, DrawnWheelsKeepTheContactAndTheDrivingOfTheStep) {
  // Both runs get the same inputs and pose reads; the WheelVisuals component and its wheel objects
  // are the one difference. Any extra step or input has to go to both runs, or the exact
  // comparison at the end loses its meaning.
  const auto drive = [](bool drawn) {
    FloorWorld world;
    if (drawn) {
      auto& visuals = world.car->object().addComponent<vehicle::WheelVisuals>();
      for (auto& wheel : visuals.wheels) wheel.reset(&world.car->object().createChild("Wheel"));
    }
    world.ground.step(kStepsPerSecond);
    EXPECT_EQ(world.car->wheelsOnGround(), 4) << (drawn ? "drawn" : "not drawn");
    const vehicle::CarTuning& spec = world.car->spec();
    for (int wheel = 0; wheel < VehicleController::kWheelCount; ++wheel) {
      glm::vec3 position;
      glm::quat rotation;
      EXPECT_TRUE(world.car->wheelLocalPose(wheel, position, rotation));
      // Each wheel at its corner, resting on the floor's top (y = 0).
      EXPECT_NEAR(position.x, (wheel % 2 ? 1.f : -1.f) * spec.wheelHalfTrack, 1e-3f) << wheel;
      // Wheels 0 and 1 are the front pair and 2 and 3 the rear pair; odd numbers sit on the right.
      EXPECT_NEAR(position.z, wheel < 2 ? spec.wheelFrontZ : spec.wheelRearZ, 1e-3f) << wheel;
      // The pose is local to the car, so it is taken to world space first; one radius below the
      // wheel's centre is the point that touches the floor.
      EXPECT_NEAR(world.car->transform().transformPoint(position).y - spec.wheelRadius, 0.f, 0.03f) << wheel;
    }
    EXPECT_EQ(world.car->wheelsOnGround(), 4) << "after reading the wheel poses";
    // Steered right, the front wheels point right of the nose (+X), the rear ones straight.
    world.car->setSteering(1.f);
    world.ground.step(kStepsPerSecond / 2);
    for (int wheel = 0; wheel < VehicleController::kWheelCount; ++wheel) {
      glm::vec3 position;
      glm::quat rotation;
      EXPECT_TRUE(world.car->wheelLocalPose(wheel, position, rotation));
      // This is the wheel's nose in the car's own frame, so the car's turning does not enter into
      // it. A sideways part of 0.2 is a steer angle of about 11.5 degrees.
      const float sideways = (rotation * glm::vec3(0.f, 0.f, 1.f)).x;
      if (wheel < 2)
        EXPECT_GT(sideways, 0.2f) << wheel;
      else
        EXPECT_NEAR(sideways, 0.f, 1e-3f) << wheel;
    }
    world.car->setThrottle(1.f);
    world.car->setSteering(0.6f);
    world.ground.step(6 * kStepsPerSecond);
    return std::make_pair(vehicle_test::positionOf(*world.car), world.car->rigidbody()->rotation());
  };
  const auto [drawnPosition, drawnRotation] = drive(true);
  const auto [plainPosition, plainRotation] = drive(false);
  // Compared exactly and not within a tolerance: even a small change in wheel contact caused by
  // drawing would count as a failure.
  EXPECT_EQ(drawnPosition, plainPosition);
  EXPECT_EQ(drawnRotation, plainRotation);
}

// The speeds 4.9 and 5.1 km/h close in on the limit from both sides. The kinematic case stands
// still, so that being held is the one reason left for a refusal.
struct ResetCase {
  float speedKmh;
  bool kinematic;
  bool acts;
};

class ManualReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ManualReset, OnlyNearlyStoppedAndNotKinematic) {
  // Lying on its roof, turned half right.
  FloorWorld world(cars::CarCatalog::playerCars()[0], {0.f, 0.6f, 0.f},
                   turn(45.f, {0, 1, 0}) * turn(180.f, {0, 0, 1}));
  world.ground.step(3 * kStepsPerSecond);
  physics::Rigidbody& body = *world.car->rigidbody();
  // Stops here if the car has not come to rest on its roof, since the checks below would then say
  // nothing about righting it.
  ASSERT_LT(vehicle_test::upness(*world.car), -0.9f);
  body.setVelocity({0.f, 0.f, GetParam().speedKmh / 3.6f});
  body.setKinematic(GetParam().kinematic);
  const glm::vec3 before = body.position();

  EXPECT_EQ(world.car->manualReset(), GetParam().acts);
  world.ground.step();
  if (GetParam().acts) {
    // A reset lifts the car by 3 m; the tolerance leaves room for the fall during the one step
    // that follows.
    EXPECT_NEAR(body.position().y, before.y + 3.f, 0.02f);
    EXPECT_NEAR(body.position().x, before.x, 0.02f);
    EXPECT_GT(vehicle_test::upness(*world.car), 0.9999f);
    // The half-right heading is gone as well: the nose points along +Z after the reset, not along
    // the old yaw.
    EXPECT_GT((body.rotation() * glm::vec3(0.f, 0.f, 1.f)).z, 0.9999f);
  } else {
    EXPECT_LT(body.position().y, before.y + 0.5f);
    EXPECT_LT(vehicle_test::upness(*world.car), -0.9f);
  }
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndHolds, ManualReset,
                         ::testing::Values(ResetCase{0.f, false, true}, ResetCase{4.9f, false, true},
                                           ResetCase{5.1f, false, false}, ResetCase{40.f, false, false},
                                           ResetCase{0.f, true, false}));

struct BoostCase {
  bool nitroEnabled;
  float gauge;
  float throttle;
  float expected;  // the drive multiplier with a boost input of 6
};

class BoostCondition : public ::testing::TestWithParam<BoostCase> {};

TEST_P(BoostCondition, MultipliesOnlyWithNitroGaugeAndThrottle) {
  // No world is needed: the multiplier follows from the inputs set here, without a step or a
  // rigidbody.
  VehicleController car;
  car.setNitroEnabled(GetParam().nitroEnabled);
  car.setNitroGauge(GetParam().gauge);
  car.setThrottle(GetParam().throttle);
  car.setBoost(6.f);
  EXPECT_EQ(car.driveMultiplier(), GetParam().expected);
}

// The limits differ in kind: a gauge of exactly 5 is too little while 5.1 is enough, but a
// throttle of exactly 0.5 already counts and 0.49 does not.
INSTANTIATE_TEST_SUITE_P(Conditions, BoostCondition,
                         ::testing::Values(BoostCase{true, 100.f, 1.f, 6.f}, BoostCase{true, 5.1f, 0.5f, 6.f},
                                           BoostCase{true, 5.f, 1.f, 1.f}, BoostCase{true, 100.f, 0.49f, 1.f},
                                           BoostCase{true, 0.f, 0.f, 1.f}, BoostCase{false, 100.f, 1.f, 1.f},
                                           BoostCase{false, 5.1f, 0.5f, 1.f}));

// Where the car is after two seconds of full throttle with the given nitro set-up.
glm::vec3 afterBoostedStart(bool nitroEnabled, float boost) {
  FloorWorld world;
  world.car->setNitroEnabled(nitroEnabled);
  world.car->setBoost(boost);
  world.car->setThrottle(1.f);
  world.ground.step(2 * kStepsPerSecond);
  return vehicle_test::positionOf(*world.car);
}

TEST(VehicleController, BoostInputMultipliesTheDriveOnlyWithNitroEnabled) {
  // A boost of 1 leaves the drive as it is, so this run is the measure for both others.
  const glm::vec3 plain = afterBoostedStart(true, 1.f);
  EXPECT_GT(afterBoostedStart(true, 6.f).z, plain.z * 1.3f);
  EXPECT_EQ(afterBoostedStart(false, 6.f), plain);
}

TEST(VehicleController, AfterDriveHookRunsEveryStepAndItsInputsDriveTheNextSteps) {
  FloorWorld world;
  int calls = 0;
  world.car->afterDrive = [&calls](VehicleController& car) {
    ++calls;
    // Nothing else sets the throttle in this test, so the speed checked below can come only from
    // the hook.
    car.setThrottle(1.f);
  };
  world.ground.step(kStepsPerSecond);
  EXPECT_EQ(calls, kStepsPerSecond);
  EXPECT_GT(world.car->forwardSpeed(), 2.f);
}

struct NitroStepCase {
  bool enabled;
  float boost;
  float gauge;
  VehicleController::NitroStep result;
  float gaugeAfter;
  float boostAfter;
};

class ManualNitroStep : public ::testing::TestWithParam<NitroStepCase> {};

TEST_P(ManualNitroStep, DrainsOrEndsTheBoost) {
  const NitroStepCase& c = GetParam();
  FloorWorld world;
  world.ground.step(kStepsPerSecond);
  VehicleController& car = *world.car;
  car.setNitroEnabled(c.enabled);
  car.setNitroConsumption(25.f);
  car.setBoost(c.boost);
  car.setNitroGauge(c.gauge);
  const float timerBefore = car.nitroRegenTimer();
  // The timer must have run for a while, or the last check could not tell a restart to 0 from a
  // timer left alone.
  ASSERT_GT(timerBefore, 0.f);

  EXPECT_EQ(car.manualNitroStep(), c.result);
  // Outside a physics step the step's duration is the frame's: 0.02 s here.
  EXPECT_NEAR(car.nitroGauge(), c.gaugeAfter, 1e-4f);
  EXPECT_EQ(car.boost(), c.boostAfter);
  // Draining restarts the wait for regeneration; a spent or idle step leaves the timer where it
  // was.
  EXPECT_EQ(car.nitroRegenTimer(), c.result == VehicleController::NitroStep::Draining ? 0.f : timerBefore);
}

using Step = VehicleController::NitroStep;
// Draining takes 25 * 0.02 = 0.5 from the gauge. The limit of 5 is compared before the drain, so
// 5.2 may still fall to 4.7, while exactly 5 is spent: the gauge goes back to 100 and the boost to
// 1. A low gauge is spent even without a boost. With nitro disabled, gauge and boost both stay as
// they are.
INSTANTIATE_TEST_SUITE_P(Cases, ManualNitroStep,
                         ::testing::Values(NitroStepCase{true, 6.f, 100.f, Step::Draining, 99.5f, 6.f},
                                           NitroStepCase{true, 6.f, 5.2f, Step::Draining, 4.7f, 6.f},
                                           NitroStepCase{true, 6.f, 5.f, Step::Spent, 100.f, 1.f},
                                           NitroStepCase{true, 1.f, 3.f, Step::Spent, 100.f, 1.f},
                                           NitroStepCase{true, 1.f, 50.f, Step::Idle, 50.f, 1.f},
                                           NitroStepCase{false, 6.f, 50.f, Step::Idle, 50.f, 6.f}));

TEST(VehicleController, GaugeRefillsOnlyAfterTheRegenerationDelay) {
  FloorWorld world;
  VehicleController& car = *world.car;
  car.setNitroGauge(50.f);
  car.restartNitroRegen();
  // Ends two steps short of the delay, so that rounding in the summed step times cannot start the
  // refill early.
  world.ground.step(static_cast<int>(VehicleController::kNitroRegenDelay * kStepsPerSecond) - 2);
  EXPECT_EQ(car.nitroGauge(), 50.f);
  world.ground.step(kStepsPerSecond);
  EXPECT_GT(car.nitroGauge(), 50.f);
  world.ground.step(5 * kStepsPerSecond);
  // Exact equality shows that the refill stops at the full mark and does not run past it.
  EXPECT_EQ(car.nitroGauge(), VehicleController::kNitroFull);
}

TEST(VehicleController, AKinematicCarIsLeftAloneAndDrivesAgainOnceReleased) {
  FloorWorld world;
  world.ground.step(kStepsPerSecond);
  physics::Rigidbody& body = *world.car->rigidbody();
  body.setKinematic(true);
  // Set while the car is held and not again after the release, so the input has to outlast the
  // hold to drive the car off.
  world.car->setThrottle(1.f);
  const glm::vec3 held = body.position();
  world.ground.step(kStepsPerSecond);
  EXPECT_EQ(body.position(), held);
  body.setKinematic(false);
  world.ground.step(2 * kStepsPerSecond);
  EXPECT_GT(body.position().z - held.z, 5.f);
  EXPECT_TRUE(std::isfinite(world.car->speedKmh()));
}

}  // namespace
