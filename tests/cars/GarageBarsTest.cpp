/*
 * Feeds GarageBars::derive() hand-made measurements, so its scaling is checked without driving a
 * car: the worst of the set gets kMinimum, the best gets 1, and the rest fall in proportion
 * between them.
 */
#include <gtest/gtest.h>

#include "cars/GarageBars.h"

namespace {

using cars::CarMeasurements;
using cars::GarageBars;

// Sets the four measurements these tests vary; for the time and the landing peak lower is better,
// for the other two higher.
CarMeasurements measured(float zeroToFifty, float topSpeed, float lateralGrip, float landingPeak) {
  CarMeasurements m;
  m.zeroToFifty = zeroToFifty;
  m.topSpeed = topSpeed;
  m.lateralGrip = lateralGrip;
  m.landingPeak = landingPeak;
  return m;
}

TEST(GarageBars, PlaceEachCarBetweenTheWorstAndTheBestOfTheSet) {
  const std::vector<GarageBars> bars = GarageBars::derive({
      measured(2.f, 150.f, 1.0f, 8.f),  // quickest off the line, slowest at the top
      measured(4.f, 200.f, 1.4f, 4.f),  // the reverse
      measured(3.f, 175.f, 1.2f, 5.f),
  });
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].torque, 1.f);
  EXPECT_EQ(bars[1].torque, GarageBars::kMinimum);
  EXPECT_EQ(bars[0].power, GarageBars::kMinimum);
  EXPECT_EQ(bars[1].power, 1.f);
  // (175 - 150) / (200 - 150) is 0.5, halfway up from the minimum; grip gives the same from (1.2 -
  // 1.0) / 0.4.
  EXPECT_FLOAT_EQ(bars[2].power, GarageBars::kMinimum + (1.f - GarageBars::kMinimum) * 0.5f);
  EXPECT_FLOAT_EQ(bars[2].grip, GarageBars::kMinimum + (1.f - GarageBars::kMinimum) * 0.5f);
  // A softer landing is the better suspension.
  EXPECT_EQ(bars[1].suspension, 1.f);
  EXPECT_EQ(bars[0].suspension, GarageBars::kMinimum);
}

TEST(GarageBars, EqualCarsAllGetFullBarsAndACarThatNeverArrivesTheShortest) {
  // With equal cars best minus worst is 0, so plain scaling would divide by zero; full bars are
  // the rule instead.
  const std::vector<GarageBars> same =
      GarageBars::derive({measured(3.f, 170.f, 1.2f, 5.f), measured(3.f, 170.f, 1.2f, 5.f)});
  EXPECT_EQ(same[0].power, 1.f);
  EXPECT_EQ(same[1].torque, 1.f);
  // Taken as a number, a time of 0 would be the quickest of all.
  const std::vector<GarageBars> stuck =
      GarageBars::derive({measured(0.f, 20.f, 0.3f, 5.f), measured(3.f, 170.f, 1.2f, 5.f)});
  EXPECT_EQ(stuck[0].torque, GarageBars::kMinimum);
  EXPECT_TRUE(GarageBars::derive({}).empty());
}

}  // namespace
