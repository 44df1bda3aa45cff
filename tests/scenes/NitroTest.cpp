/*
 * Drives the nitro boost through the HUD button, or Shift, in a running race and checks what the
 * player gets for it. A press raises the shared flag GPCState::isBoost, which the gauge, the HUD
 * bar, the camera's field of view and the push on the car follow; the release takes the charge.
 * Because the flag and LivesCalculations::NosCollected are static, they outlive a single race, so
 * the fixture confirms the starting count before a test runs. Input takes effect only as frames
 * run, so each step advances the engine before it checks.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/physics/Rigidbody.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "race/LivesCalculations.h"
#include "state/GPCState.h"
#include "tests/scenes/RaceFingers.h"

namespace {

constexpr const char* kNitroButton = "HUD/NosButton";

// A level 1 race under way with the 3 charges of a race not entered from the menu.
class Nitro : public RaceFingers {
 protected:
  void SetUp() override {
    startRace(1);
    throughCountdown();
    ASSERT_EQ(LivesCalculations::NosCollected, 3);
  }

  // A finger on the nitro button for one frame, or off it.
  void press() {
    // The finger stays down after this frame, so the boost goes on through later frames until
    // release().
    fingerDown(kNitroButton);
    frames(1);
  }
  void release() {
    fingerUp(kNitroButton);
    frames(1);
  }
  // Fetched anew on each call, so after a second startRace it gives the new race's car.
  vehicle::VehicleController& car() { return *gpc().V3Obj; }
  std::string readout() { return object("HUD/NosCollectedText").getComponent<ui::Text>()->text(); }
  bool gaugeShown() { return active("HUD/NosBar"); }
  float gaugeFill() { return object("HUD/NosBar").getComponent<ui::Image>()->fillAmount(); }
  bool buttonPressed() { return object(kNitroButton).getComponent<ui::HoldButton>()->pressed(); }
  float targetFieldOfView() { return engine.findComponent<vehicle::ChaseCamera>()->targetFieldOfView(); }
};

TEST_F(Nitro, ThreeShortBoostsSpendEveryChargeEachFromAFullGaugeAndAFourthPressDoesNothing) {
  for (int boost = 1; boost <= 3; ++boost) {
    EXPECT_FLOAT_EQ(car().nitroGauge(), 100.f) << "boost " << boost;
    press();
    EXPECT_TRUE(GPCState::isBoost);
    EXPECT_TRUE(gaugeShown());
    frames(5);
    EXPECT_LT(car().nitroGauge(), 100.f) << "a boost drains the gauge";
    // Six frames at 25 units a second drain about 2.5 of the 100 units, leaving the fill near
    // 0.975.
    EXPECT_GT(gaugeFill(), 0.9f);
    release();
    EXPECT_FALSE(GPCState::isBoost);
    EXPECT_EQ(readout(), std::string("X").append(std::to_string(3 - boost)));
    // The gauge has these frames to refill before the next round expects exactly 100.
    frames(2);
  }
  press();
  EXPECT_FALSE(GPCState::isBoost);
  EXPECT_FALSE(gaugeShown());
  release();
  EXPECT_EQ(LivesCalculations::NosCollected, 0);
  EXPECT_EQ(readout(), "X0");
}

TEST_F(Nitro, AHeldBoostEndsByItselfWhenTheGaugeIsSpentAndTheReleaseStillTakesACharge) {
  press();
  float lastFill = 1.f;
  int frame = 0;
  // The cap of 600 frames, ten seconds, ends the loop if the boost never does. The fill is read
  // before each frame, so lastFill keeps the value from just before the boost ended.
  for (; GPCState::isBoost && frame < 600; ++frame) {
    lastFill = gaugeFill();
    frames(1);
  }
  // 95 units of gauge at 25 a second.
  EXPECT_NEAR(frame / 60.0, 3.8, 0.1);
  EXPECT_LT(lastFill, 0.1f) << "the gauge falls towards 0.05 before it ends";
  frames(1);
  EXPECT_FALSE(gaugeShown());
  EXPECT_FALSE(buttonPressed()) << "released by the race, though the finger is still on it";
  EXPECT_FLOAT_EQ(targetFieldOfView(), 60.f);
  EXPECT_FLOAT_EQ(car().nitroGauge(), 100.f);
  // Running dry costs nothing by itself: the charge goes only when the finger lifts.
  EXPECT_EQ(LivesCalculations::NosCollected, 3);
  release();
  EXPECT_EQ(readout(), "X2");
}

// The view widens by 4 a frame: 60 + 4 after the press, 60 + 12 * 4 = 108 after eleven more
// frames, and 60 + 13 * 4 = 112, where it holds.
TEST_F(Nitro, TheTargetFieldOfViewWidensTo112InThirteenFramesAndIsBackAt60TheFrameAfter) {
  EXPECT_FLOAT_EQ(targetFieldOfView(), 60.f);
  press();
  EXPECT_FLOAT_EQ(targetFieldOfView(), 64.f);
  frames(11);
  EXPECT_FLOAT_EQ(targetFieldOfView(), 108.f);
  frames(1);
  EXPECT_FLOAT_EQ(targetFieldOfView(), 112.f) << "13 frames of boost";
  frames(10);
  EXPECT_FLOAT_EQ(targetFieldOfView(), 112.f);
  release();
  EXPECT_FLOAT_EQ(targetFieldOfView(), 60.f);
}

TEST_F(Nitro, APlayersCarWithoutNitroKeepsAFullGaugeSoItsBoostLastsUntilTheRelease) {
  car().setNitroEnabled(false);
  press();
  // Longer than the 3.8 seconds a draining gauge would last.
  realSeconds(6.0);
  EXPECT_TRUE(GPCState::isBoost);
  EXPECT_FLOAT_EQ(car().nitroGauge(), 100.f);
  EXPECT_FLOAT_EQ(gaugeFill(), 1.f);
  release();
  EXPECT_FALSE(GPCState::isBoost);
  EXPECT_EQ(readout(), "X2");
}

TEST_F(Nitro, ABoostStillRunningWhenTheRaceIsLeftGoesOnInTheNextRace) {
  press();
  frames(10);
  // The finger is never lifted, so nothing clears the flag between the races.
  startRace(2);
  EXPECT_TRUE(GPCState::isBoost);
  throughCountdown();
  EXPECT_TRUE(GPCState::isBoost);
  EXPECT_TRUE(buttonPressed()) << "the new race's button reads as held";
  EXPECT_TRUE(gaugeShown());
  EXPECT_LT(car().nitroGauge(), 100.f);
  EXPECT_GT(targetFieldOfView(), 100.f);
  realSeconds(4.0);
  EXPECT_FALSE(GPCState::isBoost) << "until the new car's gauge is spent";
  EXPECT_EQ(LivesCalculations::NosCollected, 3) << "no release, no charge spent";
}

TEST_F(Nitro, TheBoostPushesThePlayersCarForwardWith10000NewtonsEveryPhysicsStep) {
  // Off the track, with the car's own drive and air drag switched off, only the push acts across.
  car().setEnabled(false);
  engine::SceneObject& body = player();
  moveTo(body, body.transform().position() + glm::vec3(0.f, 400.f, 0.f));
  auto* rigidbody = body.getComponent<physics::Rigidbody>();
  frames(1);
  // Only x and z count, which leaves out the fall under gravity.
  const auto across = [&] {
    const glm::vec3 v = rigidbody->velocity();
    return glm::vec2(v.x, v.z);
  };
  const glm::vec2 before = across();
  frames(30);
  EXPECT_LT(glm::length(across() - before), 0.05f) << "no push without a boost";

  const glm::vec3 forward = rigidbody->rotation() * glm::vec3(0.f, 0.f, 1.f);
  // Physics time, not the frame count, measures the push, since the force acts per physics step. A
  // 1000 kg car pushed for 1 second should gain 10 m/s, give or take 2 percent.
  const double startTime = engine.time().physicsTime();
  const glm::vec2 start = across();
  // Set directly, without a finger, to test the push apart from the button.
  GPCState::isBoost = true;
  frames(60);
  const float seconds = static_cast<float>(engine.time().physicsTime() - startTime);
  const glm::vec2 gained = across() - start;
  const glm::vec2 expected = glm::vec2(forward.x, forward.z) * (10000.f / rigidbody->mass() * seconds);
  EXPECT_LT(glm::length(gained - expected), 0.02f * glm::length(expected));
}

TEST_F(Nitro, ShiftIsTheButtonsPressAndReleaseButOnlyWhileTheButtonIsShown) {
  input.injectKey(SDL_SCANCODE_LSHIFT, true);
  frames(1);
  EXPECT_TRUE(GPCState::isBoost);
  input.injectKey(SDL_SCANCODE_LSHIFT, false);
  frames(1);
  EXPECT_FALSE(GPCState::isBoost);
  EXPECT_EQ(readout(), "X2");

  gpc().Pause();
  input.injectKey(SDL_SCANCODE_LSHIFT, true);
  frames(1);
  EXPECT_FALSE(GPCState::isBoost);
  input.injectKey(SDL_SCANCODE_LSHIFT, false);
  frames(1);
  // Still 2: the press and release during the pause took no charge.
  EXPECT_EQ(LivesCalculations::NosCollected, 2);
}

}  // namespace
