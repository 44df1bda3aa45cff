/*
 * Launches the menu scene and checks which panels show, what the preferences hold and how a choice
 * carries into the next launch or the race. Actions come from taps, the back key or direct calls
 * on the menu controller, and panels() gives the outcome as a row of digits. A second launch()
 * within a test saves the store and builds a new engine on the same folder, so it stands for a
 * restart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GPCState.h"
#include "state/MainMenuControllerState.h"
#include "state/PrefKeys.h"
#include "tests/menu/MenuWorld.h"

namespace {

// Takes the file's text from disk, past the store in memory, so it holds just what has been saved.
std::string storedFile(const std::filesystem::path& folder) {
  std::ifstream in(engine::PreferenceStore::fileInFolder(folder));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(MenuWorld, AFirstLaunchAsksForConsentOverTheMainPanelWithDefaultsEverywhere) {
  launch();
  EXPECT_TRUE(active("PrivacyPolicyPanel"));
  EXPECT_EQ(panels(), "100000") << "the scene's own opening panel stays behind the consent panel";
  EXPECT_TRUE(active("MusicObj"));
  EXPECT_TRUE(active("SettingsPanel/MusicOn") || object("SettingsPanel/MusicOn").activeSelf());
  // Asked with activeSelf() because the settings panel is closed: a control inside it is not
  // active in the hierarchy then, whatever its own switch says.
  EXPECT_FALSE(object("SettingsPanel/MusicOff").activeSelf());
  EXPECT_FALSE(object("SettingsPanel/ControlButton0").activeSelf()) << "scheme 0 is the one in use";
  EXPECT_TRUE(object("SettingsPanel/ControlButton1").activeSelf());
  EXPECT_TRUE(object("SettingsPanel/ControlButton2").activeSelf());
  for (int level = 1; level <= assets.levels.count(); ++level)
    for (int star = 1; star <= 3; ++star)
      EXPECT_FALSE(object("LevelSelectionPanel/Level" + std::to_string(level) + "/Level" + std::to_string(level) +
                          "Stars/Star" + std::to_string(star))
                       .activeSelf());
  EXPECT_EQ(object("MenuHud/Coins").getComponent<ui::Text>()->text(), "0");
  EXPECT_EQ(MainMenuControllerState::CurrentVehicle, 0);
  EXPECT_EQ(garage().selectedCar(), 0);
  for (int car = 0; car < 4; ++car) {
    // The fallback is 0, so reading 1 shows that the launch itself stored the ownership.
    EXPECT_EQ(prefs().getInt(prefkeys::CarColorKey(car, 0), 0), 1) << "colour 0 of car " << car << " is owned";
    const std::string inspector = "VehicleSelectionPanel/Inspector" + std::to_string(car);
    EXPECT_EQ(object(inspector).activeSelf(), car == 0);
    for (int colour = 1; colour <= 4; ++colour)
      EXPECT_TRUE(object(inspector + "/Colour" + std::to_string(colour) + "/Lock").activeSelf());
  }
  // The turntable turns from its start to car 0 and the bars fill from empty.
  EXPECT_NEAR(garage().currentAngle(), 0.f, 1e-4f);
  seconds(2.0);
  EXPECT_NEAR(object("VehicleSelectionPanel/Bars/PowerBar").getComponent<ui::Image>()->fillAmount(),
              garage().carSpecsCollection[0].power, 0.02f);
}

TEST_F(MenuWorld, ConsentIsSavedAtOnceAndTheNextLaunchOpensOnTheMainPanel) {
  launch();
  tap("PrivacyPolicyPanel/AgreeButton");
  EXPECT_FALSE(active("PrivacyPolicyPanel"));
  // Must be read before the next launch(), whose stop() saves the store and would hide a missing
  // save.
  EXPECT_NE(storedFile(prefsDir.path()).find("\"privacyPolicy\": 1"), std::string::npos) << storedFile(prefsDir.path());
  launch();
  EXPECT_FALSE(active("PrivacyPolicyPanel"));
  EXPECT_EQ(panels(), "100000");
}

TEST_F(MenuWorld, NextFromARaceOpensTheLevelSelectionEvenWithoutConsent) {
  GPCState::isNext = true;
  launch();
  EXPECT_FALSE(active("PrivacyPolicyPanel"));
  EXPECT_EQ(panels(), "001000") << "the level selection alone, the main panel off under it";
  pressBack();
  EXPECT_EQ(panels(), "010000") << "Back from there goes to the garage";
}

// One starting place and the panels() text expected after Back, in the order main, garage, levels,
// settings, exit, loading; "010000" is the garage alone.
struct BackCase {
  const char* reach;  // what the player taps from the main panel first
  const char* after;  // the panels after the back key
};

class BackKey : public MenuWorld, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, StepsBackOnePanel) {
  launch();
  tap("PrivacyPolicyPanel/AgreeButton");
  // "main" matches none of the branches below, so Back is pressed on the main panel itself and
  // brings up the exit question, "000010".
  const std::string reach = GetParam().reach;
  if (reach == "garage") tap("MainPanel/PlayButton");
  if (reach == "levels") {
    tap("MainPanel/PlayButton");
    tap("VehicleSelectionPanel/Next");
  }
  if (reach == "settings") tap("MainPanel/SettingsButton");
  if (reach == "exit") tap("MainPanel/ExitButton");
  pressBack();
  EXPECT_EQ(panels(), GetParam().after) << "back from " << reach;
}

INSTANTIATE_TEST_SUITE_P(Panels, BackKey,
                         ::testing::Values(BackCase{"main", "000010"}, BackCase{"garage", "100000"},
                                           BackCase{"levels", "010000"}, BackCase{"settings", "100000"},
                                           BackCase{"exit", "100000"}));

// On by default; a tap on the shown face flips it, and the choice survives a relaunch.
TEST_F(MenuWorld, TheGhostSettingTogglesAndIsKeptAcrossLaunches) {
  launch();
  tap("PrivacyPolicyPanel/AgreeButton");
  tap("MainPanel/SettingsButton");
  EXPECT_TRUE(active("SettingsPanel/GhostOn"));
  EXPECT_FALSE(active("SettingsPanel/GhostOff"));
  tap("SettingsPanel/GhostOn");
  // The fallback -1 tells a stored 0, which means off, from a key that was never written.
  EXPECT_EQ(prefs().getInt(prefkeys::kGhost, -1), 0);
  EXPECT_TRUE(active("SettingsPanel/GhostOff"));

  launch();
  tap("MainPanel/SettingsButton");
  EXPECT_TRUE(active("SettingsPanel/GhostOff")) << "off, as stored before the relaunch";
  EXPECT_FALSE(active("SettingsPanel/GhostOn"));
  tap("SettingsPanel/GhostOff");
  EXPECT_EQ(prefs().getInt(prefkeys::kGhost, -1), 1);
  EXPECT_TRUE(active("SettingsPanel/GhostOn"));
}

TEST_F(MenuWorld, NoOnTheExitQuestionGoesBackAndYesQuitsSavingTheStore) {
  launch();
  tap("PrivacyPolicyPanel/AgreeButton");
  menu().Exit();
  tap("ExitPanel/NoButton");
  EXPECT_EQ(panels(), "100000");
  menu().Exit();
  // The file is read below before the fixture's own save in stop() can run, so 42 on disk comes
  // from quitting and not from the test's clean-up.
  prefs().setInt(prefkeys::kTotalXp, 42);
  tap("ExitPanel/YesButton");
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_NE(storedFile(prefsDir.path()).find("\"TotalXp\": 42"), std::string::npos);
}

TEST_F(MenuWorld, ALevelLoadsTheRaceFourSecondsLaterWhateverTheBackKeyDoes) {
  GPCState::isNext = true;
  launch();
  engine().time().setTimeScale(0.001f);  // as a paused race leaves it
  tap("LevelSelectionPanel/Level2");
  EXPECT_EQ(MainMenuControllerState::CurrentLevel, 2);
  EXPECT_TRUE(MainMenuControllerState::FromMain);
  // At a scale of 0.001, four seconds of scaled time would last over an hour, so the tap has to
  // bring the scale back to 1.
  EXPECT_EQ(engine().time().timeScale(), 1.f);
  EXPECT_EQ(panels(), "000001");
  pressBack();
  EXPECT_EQ(panels(), "000001") << "nothing to step back to while loading";
  // The tap and the back key have used a few frames already, so about 1.95 of the 4 seconds are
  // gone after this and the bar stands near 0.49. The next 1.9 seconds end near 3.85, still in the
  // menu, and the last 0.3 cross the four seconds.
  seconds(1.9);
  EXPECT_NEAR(object("LoadingPanel/Bar").getComponent<ui::Image>()->fillAmount(), 0.5f, 0.03f)
      << "the bar fills over the four seconds";
  seconds(1.9);
  EXPECT_EQ(engine().sceneIndex(), scene_index::Menu);
  seconds(0.3);
  EXPECT_EQ(engine().sceneIndex(), scene_index::Race);
}

TEST_F(MenuWorld, SettingsIgnoreValuesTheyDoNotKnow) {
  launch();
  menu().BusControls(2);
  EXPECT_EQ(prefs().getInt(prefkeys::kVehicleControl, -1), 2);
  // Schemes run from 0 to 2; 3 is the first value past them and must leave the stored 2 and the
  // buttons as they are.
  menu().BusControls(3);
  EXPECT_EQ(prefs().getInt(prefkeys::kVehicleControl, -1), 2) << "scheme 3 stores nothing";
  EXPECT_TRUE(object("SettingsPanel/ControlButton0").activeSelf());
  EXPECT_FALSE(object("SettingsPanel/ControlButton2").activeSelf());

  prefs().setInt(prefkeys::kMusic, 5);
  launch();
  const bool musicShown = object("MusicObj").activeSelf();
  const bool onShown = object("SettingsPanel/MusicOn").activeSelf();
  const bool offShown = object("SettingsPanel/MusicOff").activeSelf();
  menu().MusicOnOff();
  EXPECT_EQ(prefs().getInt(prefkeys::kMusic, 0), 5);
  EXPECT_EQ(object("MusicObj").activeSelf(), musicShown);
  EXPECT_EQ(object("SettingsPanel/MusicOn").activeSelf(), onShown);
  EXPECT_EQ(object("SettingsPanel/MusicOff").activeSelf(), offShown);
}

TEST_F(MenuWorld, MusicTogglesAndMusicOnLiftsAPauseARaceLeft) {
  launch();
  menu().MusicOnOff();
  // Music is stored the other way round from the ghost setting: 1 is off and 0 is on. The
  // fallbacks here are the opposite of the expected value, so a missing key fails the check.
  EXPECT_EQ(prefs().getInt(prefkeys::kMusic, 0), 1);
  EXPECT_FALSE(object("MusicObj").activeSelf());
  EXPECT_TRUE(object("SettingsPanel/MusicOff").activeSelf());
  menu().MusicOnOff();
  EXPECT_EQ(prefs().getInt(prefkeys::kMusic, 1), 0);
  EXPECT_TRUE(object("MusicObj").activeSelf());

  engine().setAudioPaused(true);  // a race paused, then left through Home
  launch();
  // launch() has built a new engine, so the pause is set on this one too before MusicCheck() has
  // to lift it.
  engine().setAudioPaused(true);
  menu().MusicCheck();
  EXPECT_FALSE(engine().audioPaused());
}

TEST_F(MenuWorld, StoredStarsShowAndAStoredCarOutOfRangeIsTakenAsTheFirst) {
  launch();
  // Star keys count levels from 0 while object names count from 1, so this gives Level1 two stars.
  // Car 7 lies outside the four cars, 0 to 3.
  prefs().setInt(prefkeys::StarLevelKey(0), 2);
  prefs().setInt(prefkeys::kCurrentVehiclePP, 7);
  launch();
  const std::string stars = "LevelSelectionPanel/Level1/Level1Stars/Star";
  EXPECT_TRUE(object(stars + "1").activeSelf());
  EXPECT_TRUE(object(stars + "2").activeSelf());
  EXPECT_FALSE(object(stars + "3").activeSelf());
  EXPECT_EQ(MainMenuControllerState::CurrentVehicle, 0);
  EXPECT_EQ(garage().selectedCar(), 0);
}

TEST_F(MenuWorld, TheCarChosenIsRememberedOnceTheLevelSelectionOpens) {
  launch();
  tap("PrivacyPolicyPanel/AgreeButton");
  tap("MainPanel/PlayButton");
  tap("VehicleSelectionPanel/NextCar");
  tap("VehicleSelectionPanel/NextCar");
  // The fallback -1 means the key is absent: two steps to car 2 change the selection, not the
  // store.
  EXPECT_EQ(prefs().getInt(prefkeys::kCurrentVehiclePP, -1), -1) << "not stored by the garage";
  tap("VehicleSelectionPanel/Next");
  EXPECT_EQ(prefs().getInt(prefkeys::kCurrentVehiclePP, -1), 2);
  launch();
  EXPECT_EQ(garage().selectedCar(), 2);
}

}  // namespace
