/*
 * Checks how the pitch buttons turn a falling car, by stepping a small scene and reading the rigid
 * body's rotation. A test waits until the control has found the car, clicks, steps a known time
 * and compares the nose direction with an angle worked out by hand. A click made before the car is
 * found is kept and takes effect afterwards.
 */
#include <cmath>
#include <string>

#include "RaceScene.h"
#include "race/NewTiltControl.h"

namespace race_test {
namespace {

constexpr float kNear = 1e-4f;

// A dynamic car in free fall, heading along +X, so its own X axis is not the world's.
class PitchButtonsTest : public RaceScene {
 protected:
  void SetUp() override {
    build([&](engine::Scene& s) {
      tilt = &s.createObject("GamePlayController").addComponent<NewTiltControl>();
      car = boxCar(s, "Car", "Player", {0, 100, 0}, false, yaw(90.f)).getComponent<physics::Rigidbody>();
    });
    frames(1);
  }
  // The simulated pose: the transform shows one interpolated between steps.
  glm::vec3 forward() const { return car->rotation() * glm::vec3(0, 0, 1); }
  // Gives up after 200 steps, four simulated seconds: framesUntil then returns -1 and the
  // assertion fails.
  void waitForTheCar() {
    ASSERT_GT(framesUntil([&] { return bool(tilt->Tomove); }, 200), 0);
  }

  NewTiltControl* tilt = nullptr;
  physics::Rigidbody* car = nullptr;
};

TEST_F(PitchButtonsTest, NothingTurnsUntilTheCarIsFoundTwoSecondsIn) {
  tilt->Up_Clicked();
  waitForTheCar();
  EXPECT_GE(engine.time().time(), 2.0);
  EXPECT_LT(glm::distance(forward(), glm::vec3(1, 0, 0)), kNear);
  frames(1);
  // One step at 60 degrees a second is 1.2 degrees, which puts y near -0.021.
  EXPECT_LT(forward().y, -0.01f);
}

struct PitchCase {
  const char* label;
  bool up, down;
  float forwardY;  // after half a second
};

class PitchCaseTest : public PitchButtonsTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchCaseTest, TurnsSixtyDegreesASecondAboutTheCarsOwnX) {
  const PitchCase& c = GetParam();
  waitForTheCar();
  if (c.up) tilt->Up_Clicked();
  if (c.down) tilt->Down_Clicked();
  // 25 steps of 0.02 s make half a second and so 30 degrees: y is 0.5 in size and x is sqrt(1 -
  // 0.25), about 0.866.
  frames(25);
  const glm::vec3 f = forward();
  EXPECT_NEAR(f.y, c.forwardY, kNear);
  EXPECT_NEAR(f.x, std::sqrt(1.f - c.forwardY * c.forwardY), kNear);
  EXPECT_NEAR(f.z, 0.f, kNear);
}

INSTANTIATE_TEST_SUITE_P(Race, PitchCaseTest,
                         ::testing::Values(PitchCase{"UpLowersTheNose", true, false, -0.5f},
                                           PitchCase{"DownRaisesTheNose", false, true, 0.5f},
                                           PitchCase{"BothCancel", true, true, 0.f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace race_test
