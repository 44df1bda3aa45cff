#pragma once
// The menu scene's controller on "MenuController": switches the menu's
// panels, shows the consent panel until the player agrees, keeps the music
// and steering settings, shows each level's stars and the coin balance, turns
// the garage to the chosen car, and starts a race: the chosen level goes into
// CurrentLevel, the loading panel shows, and the race loads 4 s later.
//
// Its public fields are scene references that the scene fills and the code
// only reads; a missing one ends the running operation with a log line.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "state/MainMenuControllerState.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}
class VehicleGarage;

class MainMenuController : public engine::Component, public MainMenuControllerState {
 public:
  static constexpr const char* kObjectName = "MenuController";
  // AllPanels by index.
  static constexpr size_t kMainPanel = 0;
  static constexpr size_t kVehicleSelection = 1;
  static constexpr size_t kLevelSelection = 2;
  static constexpr size_t kSettingsPanel = 3;
  static constexpr size_t kExitPanel = 4;
  static constexpr size_t kLoadingPanel = 5;
  // Seconds of game time from the choice of a level to the race scene.
  static constexpr float kLoadingDelay = 4.f;

  VehicleGarage* garageRotation = nullptr;
  std::vector<engine::SceneObject*> AllPanels;
  std::vector<engine::SceneObject*> MusicBtns;       // 0 shown while music is on, 1 while it is off
  std::vector<engine::SceneObject*> AllStars;        // one per level; children 0..2 are its stars
  std::vector<engine::SceneObject*> ControlButtons;  // one per scheme; the current one is hidden
  engine::SceneObject* Next = nullptr;
  engine::SceneObject* MusicObj = nullptr;
  engine::SceneObject* Coins = nullptr;
  engine::SceneObject* selectColorBtn = nullptr;
  engine::SceneObject* privacyPolicyPanel = nullptr;
  // Shown for a moment when the share text went to the clipboard instead of a share sheet.
  engine::SceneObject* shareNotice = nullptr;

  void MainMenu();
  void VehicleSelection();
  void LevelSelection();
  void Settings();
  void Exit();
  void Yes();
  void No();
  void Back();
  void Level(int level);
  void Loading();
  void AgreePrivacyPolicy();
  void visitPrivacyPolicy(const std::string& url);
  void MusicOnOff();
  void MusicCheck();
  void BusControls(int control);
  void NextVeh();
  void PrevVeh();
  void ShareIt();
  void RateUs();
  void More();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void ControlCheck();
  void CheckStars();
  void LoadCar();
  void RotateGarage(int angleY);
  void showPanel(size_t index, bool shown);
  bool panelShown(size_t index) const;
  void showMusic(bool on);
  void showScheme(int scheme);
  void open(const std::string& url);
};
