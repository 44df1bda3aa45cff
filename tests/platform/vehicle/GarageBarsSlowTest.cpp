/*
 * Checks figures measured from the cars: the four player cars must be distinguishable in every
 * garage bar, and the car test must give plausible numbers and list every car by name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/vehicle/CarCatalog.h"
#include "platform/vehicle/CarTest.h"
#include "platform/vehicle/GarageBars.h"

namespace {

using vehicle::GarageBars;

TEST(GarageBarsMeasured, TheFourCarsDifferInEveryBar) {
  const std::vector<GarageBars>& bars = GarageBars::playerCars();
  ASSERT_EQ(bars.size(), 4u);
  // Takes a pointer to a member, so one comparison serves all the bars. It goes through each pair
  // once, six for four cars, and a single pair closer than 0.02 fails the bar.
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
  for (const vehicle::CarTuning& spec : vehicle::CarCatalog::opponentCars()) {
    const vehicle::CarMeasurements m = vehicle::CarTest::measure(spec);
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
  EXPECT_EQ(vehicle::runCarTest(table), 0);
  // The loop above measures the opponents only, while the printed table has to name the cars of
  // both lists. Pointers avoid copying the lists.
  for (const auto* list : {&vehicle::CarCatalog::playerCars(), &vehicle::CarCatalog::opponentCars()})
    for (const vehicle::CarTuning& spec : *list) EXPECT_NE(table.str().find(spec.name), std::string::npos) << spec.name;
}

}  // namespace
