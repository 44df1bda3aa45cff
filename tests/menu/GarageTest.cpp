/*
 * Plays the garage of the menu scene through taps and checks turntable, paint, coins and camera.
 * The tests start with inGarage(), which launches, consents and steps to a car; results are then
 * read from the garage, the preferences, the file on disk or the race scene. The engine and its
 * preferences exist only after launch(), so nothing can be stored or looked up before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "cars/CarPaints.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "state/MainMenuControllerState.h"
#include "state/PrefKeys.h"
#include "tests/menu/MenuWorld.h"

namespace {

class Garage : public MenuWorld {
 protected:
  // Consent given, in the garage, on car `car`.
  void inGarage(int car = 0) {
    // The order matters: tap() fails on a control that is not shown, and the consent panel opens
    // over the main panel. A tap runs two frames, so the turntable may still be turning when this
    // returns.
    launch();
    tap("PrivacyPolicyPanel/AgreeButton");
    tap("MainPanel/PlayButton");
    for (int i = 0; i < car; ++i) tap("VehicleSelectionPanel/NextCar");
  }
  std::string colour(int car, int number) {
    return "VehicleSelectionPanel/Inspector" + std::to_string(car) + "/Colour" + std::to_string(number);
  }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  glm::vec4 paint(int car) { return engine().service<cars::CarPaints>().body(car)->color(); }
  // Reads the disk and not prefs(), so a value shows up here only once it has been saved.
  std::string storedFile() {
    std::ifstream in(engine::PreferenceStore::fileInFolder(prefsDir.path()));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(Garage, TurningPastTheLastCarSwingsBackTheLongWayAndBeforeTheFirstToTheLast) {
  inGarage(3);
  seconds(5.0);
  const float start = garage().currentAngle();
  EXPECT_NEAR(start, 270.f, 0.1f);
  tap("VehicleSelectionPanel/NextCar");
  EXPECT_EQ(MainMenuControllerState::CurrentVehicle, 0);
  // 0 and 360 degrees are the same pose, so the end angle alone cannot tell the direction. From
  // 270 the angle must fall through 180 to 0, and the 15 degree margin keeps a quick step from
  // jumping over 180 unseen.
  bool pastHalfway = false;
  float highest = start;
  for (int frame = 0; frame < 300; ++frame) {
    frames(1);
    const float angle = garage().currentAngle();
    pastHalfway = pastHalfway || std::abs(angle - 180.f) < 15.f;
    highest = std::max(highest, angle);
  }
  EXPECT_TRUE(pastHalfway) << "back through 180 and 90";
  EXPECT_LE(highest, start) << "never on through 360";
  EXPECT_NEAR(garage().currentAngle(), 0.f, 0.1f);
  tap("VehicleSelectionPanel/PrevCar");
  EXPECT_EQ(MainMenuControllerState::CurrentVehicle, 3);
  EXPECT_EQ(garage().targetAngleRotY, 270.f);
}

TEST_F(Garage, TappingAColourPaintsTheCarOwnedOrNotAndOffersWhatIsNotOwned) {
  inGarage(1);
  const glm::vec4 own = paint(1);
  tap(colour(1, 3));
  EXPECT_EQ(paint(1), cars::CarPaints::palette(1)[3]) << "shown on the car before it is bought";
  EXPECT_TRUE(shown("VehicleSelectionPanel/BuyColor"));
  EXPECT_FALSE(shown("VehicleSelectionPanel/SelectColor"));
  tap(colour(1, 0));
  EXPECT_EQ(paint(1), own);
  EXPECT_FALSE(shown("VehicleSelectionPanel/BuyColor"));
  EXPECT_TRUE(shown("VehicleSelectionPanel/SelectColor"));
  EXPECT_FALSE(shown(colour(1, 0) + "/Lock"));
}

TEST_F(Garage, AColourCostsAHundredCoinsOnceAndIsSavedAtOnce) {
  inGarage(2);
  // One coin short of the price; the second try below has it exactly.
  prefs().setInt(prefkeys::kTotalXp, 99);
  tap(colour(2, 4));
  tap("VehicleSelectionPanel/BuyColor");
  EXPECT_EQ(prefs().getInt(prefkeys::kTotalXp, 0), 99) << "99 coins buy nothing";
  EXPECT_EQ(prefs().getInt(prefkeys::CarColorKey(2, 4), 0), 0);
  EXPECT_TRUE(shown(colour(2, 4) + "/Lock"));

  prefs().setInt(prefkeys::kTotalXp, 100);
  // Colour 4 is still the one chosen after the refusal, so buying needs no second tap on it.
  tap("VehicleSelectionPanel/BuyColor");
  EXPECT_EQ(prefs().getInt(prefkeys::kTotalXp, -1), 0);
  EXPECT_EQ(prefs().getInt(prefkeys::CarColorKey(2, 4), 0), 1);
  EXPECT_FALSE(shown(colour(2, 4) + "/Lock"));
  EXPECT_FALSE(shown("VehicleSelectionPanel/BuyColor"));
  EXPECT_TRUE(shown("VehicleSelectionPanel/SelectColor"));
  EXPECT_NE(storedFile().find("\"carcolor24\": 1"), std::string::npos) << "saved without waiting for a scene load";
  frames(1);
  EXPECT_EQ(object("MenuHud/Coins").getComponent<ui::Text>()->text(), "0");

  // Owned colours stay owned after a restart, and every car wears its own colour again.
  launch();
  EXPECT_FALSE(object(colour(2, 4) + "/Lock").activeSelf());
  // Ownership is stored, but the choice of colour 4 is not taken up again: the car is back in
  // colour 0.
  EXPECT_EQ(paint(2), cars::CarPaints::palette(2)[0]);
}

TEST_F(Garage, ChangingCarWithdrawsTheLastCarsOfferAndAnOwnedColourCostsNothing) {
  inGarage(0);
  prefs().setInt(prefkeys::CarColorKey(1, 2), 1);
  prefs().setInt(prefkeys::kTotalXp, 500);
  tap(colour(0, 2));
  ASSERT_TRUE(shown("VehicleSelectionPanel/BuyColor"));
  tap("VehicleSelectionPanel/NextCar");
  EXPECT_FALSE(shown("VehicleSelectionPanel/BuyColor")) << "no offer of car 0's colour on car 1";
  // Called directly, since the buy button is hidden and tap() would fail on it. With 500 coins at
  // hand, an unchanged balance cannot come from lack of money.
  garage().selectColorOfMaterial(2);
  garage().buyColorFunction();
  EXPECT_EQ(prefs().getInt(prefkeys::kTotalXp, 0), 500) << "car 1 owns colour 2 already";
}

TEST_F(Garage, TheCameraGlidesBetweenPosesTheShortWayRound) {
  inGarage(0);
  seconds(3.0);
  const engine::Transform& camera = *garage().camTransform;
  EXPECT_LT(glm::distance(camera.position(), garage().mainPos->position()), 0.05f);
  tap("VehicleSelectionPanel/PaintButton");
  seconds(3.0);
  EXPECT_LT(glm::distance(camera.position(), garage().ColorPos->position()), 0.05f);

  // From 350 to 10 degrees of yaw the camera turns 20 degrees, not 340.
  garage().camTransform->setEulerAngles({0.f, 350.f, 0.f});
  garage().mainPos->setEulerAngles({0.f, 10.f, 0.f});
  garage().cameraPosChange(true);
  float turned = 0.f;
  float last = 350.f;
  for (int frame = 0; frame < 120; ++frame) {
    frames(1);
    const float now = camera.eulerAngles().y;
    // remainder() folds a step across 0 into its short form: from 359 to 1 the difference -358
    // becomes 2. Summed without sign, the long way round would come to about 340.
    turned += std::abs(std::remainder(now - last, 360.f));
    last = now;
  }
  EXPECT_NEAR(turned, 20.f, 1.f);
}

TEST_F(Garage, TheRaceCarWearsThePaintChosenInTheGarage) {
  inGarage(3);
  // Only tried on, not bought: the race takes the colour all the same.
  tap(colour(3, 1));
  tap("VehicleSelectionPanel/Next");
  tap("LevelSelectionPanel/Level1");
  seconds(4.2);
  ASSERT_EQ(engine().sceneIndex(), scene_index::Race);
  engine::SceneObject* car = engine().findWithTag("Player");
  ASSERT_TRUE(car);
  const auto* body = car->findChild("Body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->getComponent<render::MeshRenderer>()->materials()[0]->color(), cars::CarPaints::palette(3)[1]);
}

}  // namespace
