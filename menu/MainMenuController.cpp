/*
 * Runs the menu as a set of panels that button handlers and Back switch on and off. At creation it
 * restores the chosen car, music and steering from the preferences and picks the opening panel;
 * afterwards the setting handlers store a change and update the matching objects. The garage
 * follows CurrentVehicle, which is stored when the level selection opens. Choosing a level starts
 * a delayed call that loads the race.
 */
#include "menu/MainMenuController.h"

#include <string>

#include "menu/SocialNetworks.h"
#include "menu/StoreLinks.h"
#include "menu/VehicleGarage.h"
#include "platform/android/AppIdentity.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneReference.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "state/GPCState.h"
#include "state/PrefKeys.h"
#include "state/SceneIndex.h"
#include "state/Settings.h"

namespace {

void show(engine::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

// The package identifier the store knows the game by: Android's own, else the setting.
std::string packageIdentifier(engine::Engine& engine) {
  return android::platformPackageName().value_or(engine.service<::Settings>().packageIdentifier);
}

}  // namespace

void MainMenuController::onCreate() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A stored car beyond the four would index past the garage's cars.
  const int stored = prefs.getInt(prefkeys::kCurrentVehiclePP, 0);
  // Must come before the branches below, since LevelSelection() writes CurrentVehicle back to the
  // preferences.
  CurrentVehicle = stored >= 0 && stored < prefkeys::kVehicleCount ? stored : 0;
  if (GPCState::isNext) {
    // The main panel is the scene's opening panel; left on under the level
    // selection it would make Back open the exit question.
    showPanel(kMainPanel, false);
    LevelSelection();
  } else if (prefs.getInt(prefkeys::kPrivacyPolicy, 0) == 1) {
    MainMenu();
  } else if (engine::present(privacyPolicyPanel, "privacyPolicyPanel")) {
    privacyPolicyPanel->setActive(true);
  }
  MusicCheck();
  ControlCheck();
  FromMain = false;
  CheckStars();
  LoadCar();
}

void MainMenuController::onUpdate() {
  // Back is handled first because a missing Coins object ends the update below.
  if (engine().service<input::Input>().backPressed()) Back();
  if (!engine::present(Coins, "Coins")) return;
  if (auto* text = Coins->getComponent<ui::Text>())
    text->setText(std::to_string(engine().prefs().getInt(prefkeys::kTotalXp, 0)));
}

void MainMenuController::showPanel(size_t index, bool shown) {
  if (index >= AllPanels.size()) {
    engine::Log::error("missing scene object: AllPanels entry " + std::to_string(index));
    return;
  }
  show(AllPanels[index], shown);
}

// A missing panel counts as hidden, without a log line, so Back() can test panels freely.
bool MainMenuController::panelShown(size_t index) const {
  return index < AllPanels.size() && AllPanels[index] && AllPanels[index]->activeSelf();
}

void MainMenuController::MainMenu() {
  for (size_t i = 0; i < AllPanels.size(); ++i) show(AllPanels[i], i == kMainPanel);
}

void MainMenuController::VehicleSelection() {
  showPanel(kMainPanel, false);
  showPanel(kVehicleSelection, true);
  showPanel(kLevelSelection, false);
  LoadCar();
}

// The browsed car becomes the stored one only here; NextVeh() and PrevVeh() leave the preferences
// alone. The main panel is left as it is, so the caller has to have hidden it.
void MainMenuController::LevelSelection() {
  showPanel(kVehicleSelection, false);
  showPanel(kLevelSelection, true);
  engine().prefs().setInt(prefkeys::kCurrentVehiclePP, CurrentVehicle);
}

void MainMenuController::Settings() {
  showPanel(kMainPanel, false);
  showPanel(kSettingsPanel, true);
}

void MainMenuController::Exit() {
  showPanel(kMainPanel, false);
  showPanel(kExitPanel, true);
}

void MainMenuController::Yes() {
  engine().prefs().save();
  engine().quit();
}

void MainMenuController::No() { Back(); }

// The first shown panel in this order decides, so a main panel left on keeps the others from being
// tested. The loading panel has no branch: with only that one showing, Back does nothing.
void MainMenuController::Back() {
  if (panelShown(kMainPanel))
    Exit();
  else if (panelShown(kVehicleSelection))
    MainMenu();
  else if (panelShown(kLevelSelection))
    VehicleSelection();
  else if (panelShown(kSettingsPanel) || panelShown(kExitPanel))
    MainMenu();
}

void MainMenuController::Level(int level) {
  CurrentLevel = level;
  showPanel(kLevelSelection, false);
  showPanel(kLoadingPanel, true);
  // The delay runs in game time, so a time scale still at 0 would keep the race from ever loading.
  engine().time().setTimeScale(1.f);
  invoke("Loading", kLoadingDelay, [this] { Loading(); });
  FromMain = true;
}

void MainMenuController::Loading() { engine().loadScene(scene_index::Race); }

void MainMenuController::AgreePrivacyPolicy() {
  engine().prefs().setInt(prefkeys::kPrivacyPolicy, 1);
  engine().prefs().save();
  if (engine::present(privacyPolicyPanel, "privacyPolicyPanel")) privacyPolicyPanel->setActive(false);
}

void MainMenuController::visitPrivacyPolicy(const std::string& url) { open(url); }

void MainMenuController::showMusic(bool on) {
  if (MusicBtns.size() < 2) {
    engine::Log::error("missing scene object: MusicBtns");
    return;
  }
  show(MusicBtns[0], on);
  show(MusicBtns[1], !on);
}

void MainMenuController::MusicCheck() {
  // The stored value is reversed: 0, also the default, means on and 1 means off. Any other value
  // leaves buttons and music object untouched.
  const int music = engine().prefs().getInt(prefkeys::kMusic, 0);
  if (music != 0 && music != 1) return;
  const bool on = music == 0;
  if (!engine::present(MusicObj, "MusicObj")) return;
  MusicObj->setActive(on);
  showMusic(on);
  // A race left paused or won keeps the global pause; music on lifts it here, as the race does.
  if (on) engine().setAudioPaused(false);
}

void MainMenuController::MusicOnOff() {
  engine::PreferenceStore& prefs = engine().prefs();
  const int music = prefs.getInt(prefkeys::kMusic, 0);
  if (music != 0 && music != 1) return;
  // A stored 1 is off, so this tap turns music on and writes 0.
  const bool turnOn = music == 1;
  showMusic(turnOn);
  prefs.setInt(prefkeys::kMusic, turnOn ? 0 : 1);
  if (engine::present(MusicObj, "MusicObj")) MusicObj->setActive(turnOn);
}

void MainMenuController::showScheme(int scheme) {
  if (ControlButtons.size() < 3) {
    engine::Log::error("missing scene object: ControlButtons");
    return;
  }
  // Scheme 1 shows buttons 0 and 2, leaving just the schemes the player could switch to.
  for (int i = 0; i < 3; ++i) show(ControlButtons[i], i != scheme);
}

void MainMenuController::ControlCheck() {
  const int scheme = engine().prefs().getInt(prefkeys::kVehicleControl, 0);
  if (scheme >= 0 && scheme <= 2) showScheme(scheme);
}

void MainMenuController::BusControls(int control) {
  if (control < 0 || control > 2) return;
  engine().prefs().setInt(prefkeys::kVehicleControl, control);
  showScheme(control);
}

// Stars are switched on here but never off, so they have to start hidden in the scene. A stored 2
// shows children 0 and 1; a value above 3 shows the same three as 3.
void MainMenuController::CheckStars() {
  engine::PreferenceStore& prefs = engine().prefs();
  for (size_t i = 0; i < AllStars.size(); ++i) {
    if (!AllStars[i]) continue;
    const int stars = prefs.getInt(prefkeys::StarLevelKey(static_cast<int>(i)), 0);
    for (int k = 0; k < 3; ++k)
      if (k < stars) show(AllStars[i]->child(k), true);
  }
}

void MainMenuController::LoadCar() { RotateGarage(CurrentVehicle); }

void MainMenuController::RotateGarage(int angleY) {
  if (!engine::present(garageRotation, "garageRotation")) return;
  garageRotation->selectCar(angleY);
  // angleY is a car number in spite of its name: car 2 turns the garage to 180 degrees.
  if (angleY >= 0 && angleY <= 3) garageRotation->targetAngleRotY = 90.f * static_cast<float>(angleY);
}

void MainMenuController::NextVeh() {
  // Wraps after the fourth car, 3 to 0; the 3 here, in PrevVeh() and in RotateGarage() has to
  // follow the number of cars.
  CurrentVehicle = CurrentVehicle >= 3 ? 0 : CurrentVehicle + 1;
  RotateGarage(CurrentVehicle);
  show(Next, true);
  show(selectColorBtn, true);
}

void MainMenuController::PrevVeh() {
  CurrentVehicle = CurrentVehicle <= 0 ? 3 : CurrentVehicle - 1;
  RotateGarage(CurrentVehicle);
  show(Next, true);
  show(selectColorBtn, true);
}

void MainMenuController::open(const std::string& url) { engine().service<android::UrlOpener>().open(url); }

void MainMenuController::ShareIt() {
  const std::string listing =
      store_links::listingAddress(engine().service<::Settings>().storeAddress, packageIdentifier(engine()));
  // The share has to stay left of the &&: with shareNotice tested first, a missing notice would
  // stop the sharing too. True means the text went to the clipboard.
  if (SocialNetworks::ShareText(engine(), store_links::kShareSubject, store_links::shareBody(listing)) && shareNotice)
    shareNotice->setActive(true);
}

void MainMenuController::RateUs() {
  open(store_links::listingAddress(engine().service<::Settings>().storeAddress, packageIdentifier(engine())));
}

void MainMenuController::More() {
  // The leading :: is needed because Settings alone names the method of this class.
  const ::Settings& settings = engine().service<::Settings>();
  open(store_links::publisherAddress(settings.storeAddress, settings.publisherName));
}
