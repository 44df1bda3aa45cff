/*
 * Checks the steering value made from accelerometer readings, or from two keys where there is no
 * accelerometer. A reading is taken relative to the centre, multiplied by the sensitivity, limited
 * to -1..1 and approached smoothly by update, so tests run many updates before they compare a
 * final value.
 */
#include "platform/input/Tilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/Input.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// 120 frames of 1/60 s are two seconds, long enough for the smoothing to come within the tests'
// tolerances of its target.
void settle(input::Tilt& tilt, float keySteer = 0.f) {
  for (int i = 0; i < 120; ++i) tilt.update(keySteer, kFrame);
}

TEST(TiltTest, FollowsTheAccelerometerSmoothlyFromTheCentreThePlayerSet) {
  input::Tilt tilt;
  tilt.setReading(0.3f);  // held tilted when the race starts
  // Takes the latest reading as neutral, so it has to follow setReading.
  tilt.centre();
  settle(tilt);
  EXPECT_NEAR(tilt.value(), 0.f, 1e-4f);

  tilt.setReading(0.3f + 0.25f);  // a quarter g to the right of the centre
  tilt.update(0.f, kFrame);
  const float firstStep = tilt.value();
  EXPECT_GT(firstStep, 0.f);
  EXPECT_LT(firstStep, 0.25f) << "no smoothing";
  // The time constant, not the frame rate, sets the pace.
  input::Tilt slowFrames = tilt;
  slowFrames.setReading(0.55f);
  input::Tilt fastFrames = slowFrames;
  // One step of 0.1 s must end where ten of 0.01 s do. Smoothing by exp(-dt / T) has this
  // property, as the factors multiply; a fixed blend per update would not.
  slowFrames.update(0.f, 0.1f);
  for (int i = 0; i < 10; ++i) fastFrames.update(0.f, 0.01f);
  EXPECT_NEAR(slowFrames.value(), fastFrames.value(), 1e-4f);

  settle(tilt);
  EXPECT_NEAR(tilt.value(), 0.25f * input::Tilt::kDefaultSensitivity, 1e-3f);
  tilt.setReading(-1.f);
  settle(tilt);
  EXPECT_NEAR(tilt.value(), -1.f, 1e-3f) << "beyond full lock is full lock";
}

TEST(TiltTest, SensitivityAndReadingsAreKeptInRange) {
  input::Tilt tilt;
  tilt.setSensitivity(0.f);
  EXPECT_EQ(tilt.sensitivity(), input::Tilt::kMinSensitivity);
  tilt.setSensitivity(1e6f);
  EXPECT_EQ(tilt.sensitivity(), input::Tilt::kMaxSensitivity);
  // NaN compares false with both limits, so a plain clamp could let it through; the default is
  // expected instead.
  tilt.setSensitivity(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(tilt.sensitivity(), input::Tilt::kDefaultSensitivity);

  tilt.setSensitivity(1.f);
  tilt.setReading(std::numeric_limits<float>::quiet_NaN());
  settle(tilt);
  EXPECT_EQ(tilt.value(), 0.f);
  tilt.update(0.f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isfinite(tilt.value()));
}

TEST(TiltTest, OnADesktopQAndEStandInForTilting) {
  input::Input in;
  EXPECT_FALSE(in.hasAccelerometer());
  in.injectKey(input::Input::kTiltRightKey, true);
  for (int i = 0; i < 120; ++i) in.beginFrame(kFrame);
  EXPECT_NEAR(in.tilt(), 1.f, 1e-3f);
  in.injectKey(input::Input::kTiltRightKey, false);
  in.injectKey(input::Input::kTiltLeftKey, true);
  in.beginFrame(kFrame);
  // One frame after the keys swap, the value is still on its way from 1 to -1.
  EXPECT_GT(in.tilt(), 0.f) << "the value jumped instead of easing";
  for (int i = 0; i < 120; ++i) in.beginFrame(kFrame);
  EXPECT_NEAR(in.tilt(), -1.f, 1e-3f);
}

}  // namespace
