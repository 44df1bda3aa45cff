// The opponents race at their level's pace: a keener driver (more of its
// grip in curves, later braking) in a stronger car, by the factor the level
// file gives.
#include <gtest/gtest.h>

#include "cars/CarCatalog.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/levels/LevelFile.h"
#include "tests/scenes/RaceWorld.h"
#include "tests/scenes/ShippedLevels.h"

namespace {

using OpponentPace = RaceWorld;

TEST_F(OpponentPace, TheOpponentsDriveAtTheRacedLevelsPace) {
  const vehicle::AiDriver::Settings plain;
  for (int level : {1, scenes_test::shippedLevels().count()}) {
    std::string error;
    const auto spec = levels::loadLevel(scenes_test::shippedLevels().file(level), error);
    ASSERT_TRUE(spec) << error;
    startRace(level);
    for (engine::SceneObject* rival : opponents()) {
      const auto& driver = *rival->getComponent<vehicle::AiDriver>();
      const vehicle::CarTuning& car = rival->getComponent<vehicle::VehicleController>()->spec();
      const vehicle::CarTuning* catalogue = cars::CarCatalog::find(car.name);
      ASSERT_TRUE(catalogue) << car.name;
      EXPECT_FLOAT_EQ(driver.settings.cornering, plain.cornering * spec->opponentPace) << "level " << level;
      EXPECT_FLOAT_EQ(driver.settings.brakingShare, std::min(0.9f, plain.brakingShare * spec->opponentPace));
      EXPECT_FLOAT_EQ(car.enginePower, catalogue->enginePower * spec->opponentPace);
      EXPECT_FLOAT_EQ(car.engineTorque, catalogue->engineTorque * spec->opponentPace);
    }
    // The player's car is the garage's, whatever the level.
    EXPECT_FLOAT_EQ(player().getComponent<vehicle::VehicleController>()->spec().enginePower,
                    cars::CarCatalog::playerCars()[0].enginePower);
  }
}

}  // namespace
