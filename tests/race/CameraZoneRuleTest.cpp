/*
 * Runs the race's camera zone rule through a real chase camera and checks how follow height and
 * follow distance change. A case poses a car tagged Player, or leaves it out, sets the zone flags,
 * runs one frame and compares both values with the expected pair. The flags are static members of
 * LivesCalculationsState, so each case writes all three before the scene is built. A longer run
 * then checks that single steps add up to the bound and back again.
 */
#include <cmath>
#include <string>

#include "RaceScene.h"
#include "platform/vehicle/ChaseCamera.h"
#include "race/CameraZoneRule.h"
#include "state/LivesCalculationsState.h"

namespace race_test {
namespace {

// Far below the 0.2 step the cases expect, so it absorbs float rounding but not a missed or
// doubled step.
constexpr float kNear = 1e-4f;

enum class Car { None, Level, NoseUp, NoseUpWrittenWithNegativeW, NoseUpHeadingBack, AtThreshold };

// A positive turn about the car's own X lowers its nose; 20 degrees up puts the quaternion's x near -0.174.
glm::quat noseUp() { return glm::angleAxis(glm::radians(-20.f), glm::vec3(1, 0, 0)); }

glm::quat orientation(Car car) {
  switch (car) {
    case Car::NoseUp: return noseUp();
    // Negating all four components keeps the same rotation but flips x to about +0.174. A rule
    // that read x without first making w positive would miss this climb.
    case Car::NoseUpWrittenWithNegativeW: return -noseUp();
    // Heading along -Z the same climb leaves x at 0 (the climb shows in z).
    case Car::NoseUpHeadingBack: return yaw(180.f) * noseUp();
    case Car::AtThreshold: {
      // w is sqrt(1 - x * x), which keeps the quaternion at length 1 while x sits exactly on the
      // threshold.
      const float x = race::kClimbQuaternionX;
      return glm::quat(std::sqrt(1.f - x * x), x, 0.f, 0.f);
    }
    default: return glm::quat(1, 0, 0, 0);
  }
}

class CameraWorld : public RaceScene {
 protected:
  // With Car::None no Player object is made and `car` stays null, so such a case must not
  // dereference it.
  void buildWith(Car carPose, float height, float distance) {
    build([&](engine::Scene& s) {
      if (carPose != Car::None) {
        car = &s.createObject("Car");
        car->setTag("Player");
        car->transform().setRotation(orientation(carPose));
      }
      camera = &s.createObject("Main Camera").addComponent<vehicle::ChaseCamera>();
      camera->zoneRule = race::cameraZoneRule;
      camera->setFollowHeight(height);
      camera->setFollowDistance(distance);
    });
  }

  engine::SceneObject* car = nullptr;
  vehicle::ChaseCamera* camera = nullptr;
};

// The flags stand in order of precedence: high beats away, and both away and slow beat a climb.
// Without a flag the car's pitch moves the distance alone and the height stays put.
struct CameraCase {
  const char* label;
  bool high, away, slow;
  Car car;
  float height, distance;
  float expectedHeight, expectedDistance;
};

class CameraZoneCaseTest : public CameraWorld, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraZoneCaseTest, OneFrameMovesHeightAndDistanceByAtMostOneStep) {
  const CameraCase& c = GetParam();
  LivesCalculationsState::cameraHieght = c.high;
  LivesCalculationsState::AwayNow = c.away;
  LivesCalculationsState::IsSlowColliderPlayer = c.slow;
  buildWith(c.car, c.height, c.distance);
  if (c.car == Car::AtThreshold) {
    // Exact equality matters here: if storing the rotation changed x by one rounding step, the
    // case would fall on one side of the threshold and no longer test the boundary.
    ASSERT_EQ(car->transform().rotation().x, race::kClimbQuaternionX);
  }
  frames(1);
  EXPECT_NEAR(camera->followHeight(), c.expectedHeight, kNear);
  EXPECT_NEAR(camera->followDistance(), c.expectedDistance, kNear);
}

// Bounds are tested before the step, so a value can end one step past them.
INSTANTIATE_TEST_SUITE_P(
    Race, CameraZoneCaseTest,
    ::testing::Values(
        CameraCase{"HighWinsOverFar", true, true, false, Car::Level, 2.5f, 5.5f, 2.7f, 5.3f},
        CameraCase{"HighHoldsAtItsBounds", true, false, false, Car::Level, 6.5f, 2.5f, 6.5f, 2.5f},
        CameraCase{"HighStepsPastItsBounds", true, false, false, Car::Level, 6.4f, 2.6f, 6.6f, 2.4f},
        CameraCase{"HighWithoutACar", true, false, false, Car::None, 2.5f, 5.5f, 2.7f, 5.3f},
        CameraCase{"FarWinsOverAClimb", false, true, false, Car::NoseUp, 4.f, 3.f, 3.8f, 3.2f},
        CameraCase{"FarHoldsAtItsBounds", false, true, false, Car::Level, 2.5f, 5.5f, 2.5f, 5.5f},
        CameraCase{"FarStepsPastItsBounds", false, true, false, Car::Level, 2.6f, 5.4f, 2.4f, 5.6f},
        CameraCase{"SlowZoneHoldsWhileClimbing", false, false, true, Car::NoseUp, 4.f, 8.f, 4.f, 8.f},
        CameraCase{"ClimbPullsBack", false, false, false, Car::NoseUp, 4.f, 5.5f, 4.f, 5.7f},
        CameraCase{"ClimbReadWithWPositive", false, false, false, Car::NoseUpWrittenWithNegativeW, 4.f, 5.5f, 4.f,
                   5.7f},
        CameraCase{"ClimbStepsPastItsBound", false, false, false, Car::NoseUp, 4.f, 12.4f, 4.f, 12.6f},
        CameraCase{"ClimbHoldsAtItsBound", false, false, false, Car::NoseUp, 4.f, 12.5f, 4.f, 12.5f},
        CameraCase{"ClimbHeadingBackIsNoClimb", false, false, false, Car::NoseUpHeadingBack, 4.f, 8.f, 4.f, 7.8f},
        CameraCase{"LevelComesBackIn", false, false, false, Car::Level, 4.f, 8.f, 4.f, 7.8f},
        CameraCase{"LevelHoldsAtItsBound", false, false, false, Car::Level, 4.f, 5.5f, 4.f, 5.5f},
        CameraCase{"LevelStepsPastItsBound", false, false, false, Car::Level, 4.f, 5.6f, 4.f, 5.4f},
        CameraCase{"ExactlyAtTheThresholdNothingChanges", false, false, false, Car::AtThreshold, 4.f, 8.f, 4.f, 8.f},
        CameraCase{"NoCarNothingChanges", false, false, false, Car::None, 4.f, 8.f, 4.f, 8.f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraWorld, AClimbPullsOutStepByStepToItsBoundAndLevellingBringsItBack) {
  buildWith(Car::NoseUp, 2.5f, 5.5f);
  frames(10);
  EXPECT_NEAR(camera->followDistance(), 5.5f + 10 * race::kCameraStep, kNear);
  // From 5.5 the bound at 12.5 is 35 steps of 0.2 away, so 70 frames in total are more than
  // enough. Rounding in the repeated sum may leave the value just under 12.5 and allow one more
  // step, hence a range instead of one number.
  frames(60);
  const float pulledOut = camera->followDistance();
  EXPECT_GE(pulledOut, 12.5f - kNear);
  EXPECT_LT(pulledOut, 12.5f + race::kCameraStep + kNear);
  EXPECT_EQ(camera->followHeight(), 2.5f);

  car->transform().setRotation(glm::quat(1, 0, 0, 0));
  // The way back is again about 35 steps, and the last one may land up to one step below 5.5.
  frames(60);
  EXPECT_GT(camera->followDistance(), 5.5f - race::kCameraStep - kNear);
  EXPECT_LE(camera->followDistance(), 5.5f + kNear);
}

}  // namespace
}  // namespace race_test
