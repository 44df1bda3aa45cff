/*
 * Measures the real catalogue cars and checks the results against broad bounds instead of exact
 * figures, so a car can be retuned as long as it stays plausible and its garage bars stay apart
 * from the others'.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cars/CarCatalog.h"
#include "cars/CarTest.h"
#include "cars/GarageBars.h"

namespace {

using cars::GarageBars;

TEST(GarageBarsMeasured, TheFourCarsDifferInEveryBar) {
  const std::vector<GarageBars>& bars = GarageBars::playerCars();
  ASSERT_EQ(bars.size(), 4u);
  // The pointer to member lets one loop serve all four bars. With four cars it compares six pairs;
  // bars of 0.50 and 0.51 are closer than 0.02 and fail.
  const auto distinct = [&](float GarageBars::*bar) {
    for (size_t a = 0; a < bars.size(); ++a)
      for (size_t b = a + 1; b < bars.size(); ++b)
        if (std::abs(bars[a].*bar - bars[b].*bar) < 0.02f) return false;
    return true;
  };
  EXPECT_TRUE(distinct(&GarageBars::power));
  EXPECT_TRUE(distinct(&GarageBars::suspension));
  EXPECT_TRUE(distinct(&GarageBars::grip));
  EXPECT_TRUE(distinct(&GarageBars::torque));
}

TEST(GarageBarsMeasured, CarTestMeasuresPlausibleCarsAndPrintsEveryOne) {
  for (const vehicle::CarTuning& spec : cars::CarCatalog::opponentCars()) {
    const cars::CarMeasurements m = cars::CarTest::measure(spec);
    // The lower bound also catches a time of 0, which GarageBars::derive() treats as a car that
    // never reaches the speed.
    EXPECT_GT(m.zeroToFifty, 1.f) << spec.name;
    EXPECT_GT(m.zeroToHundred, m.zeroToFifty) << spec.name;
    EXPECT_GT(m.topSpeed, 120.f) << spec.name;
    EXPECT_LT(m.topSpeed, 250.f) << spec.name;
    EXPECT_GT(m.brakingDistance, 20.f) << spec.name;
    EXPECT_LT(m.brakingDistance, 60.f) << spec.name;
    EXPECT_GT(m.lateralGrip, 0.8f) << spec.name;
    EXPECT_GT(m.landingPeak, 1.f) << spec.name;
  }
  std::ostringstream table;
  EXPECT_EQ(cars::runCarTest(table), 0);
  for (const auto* list : {&cars::CarCatalog::playerCars(), &cars::CarCatalog::opponentCars()})
    for (const vehicle::CarTuning& spec : *list) EXPECT_NE(table.str().find(spec.name), std::string::npos) << spec.name;
}

}  // namespace
