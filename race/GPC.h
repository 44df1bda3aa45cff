#pragma once
// The race controller on "GamePlayController": sets up the level and the
// cars, owns the race panels, the pause menu, the win and the fail, and the
// three ways out of a race (restart, home, on to the level selection).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Template.h"
#include "platform/engine/Weak.h"
#include "state/GPCState.h"
#include "state/RaceAction.h"

namespace engine {
class SceneObject;
}
namespace physics {
class Rigidbody;
}
namespace ui {
class Canvas;
class HoldButton;
class Image;
class Text;
}
namespace vehicle {
class VehicleController;
}
class LivesCalculations;

class GPC : public engine::Component, public GPCState {
 public:
  static constexpr const char* kObjectName = "GamePlayController";
  // AllPanels by index.
  static constexpr size_t kWinPanel = 0;
  static constexpr size_t kFailPanel = 1;
  static constexpr size_t kPausePanel = 2;
  static constexpr size_t kLoadingPanel = 3;
  static constexpr size_t kHud = 4;
  static constexpr float kPausedTimeScale = 0.001f;
  static constexpr float kWinTimeScale = 0.6f;
  // Newtons along the player's car, every physics step of a boost.
  static constexpr float kBoostPush = 10000.f;
  static constexpr const char* kLostByPlacing = "Both rivals crossed the line first";
  static constexpr const char* kLostOffCourse = "Your car left the course";

  engine::Weak<LivesCalculations> LC;
  std::vector<engine::SceneObject*> AllPanels;
  std::vector<engine::SceneObject*> AllLevels;
  std::vector<engine::TemplateRef> AllPlayers;
  std::vector<engine::TemplateRef> AllEnemies;
  std::vector<engine::SceneObject*> Stars;
  engine::SceneObject* Infinite = nullptr;
  engine::SceneObject* Counter = nullptr;
  engine::SceneObject* NosButton = nullptr;
  engine::SceneObject* NosBar = nullptr;
  engine::SceneObject* MusicObj = nullptr;
  engine::SceneObject* StarParent = nullptr;
  engine::SceneObject* MinMapObj = nullptr;
  engine::SceneObject* Lighting = nullptr;
  engine::SceneObject* AllPositions = nullptr;
  engine::SceneObject* AllEnemyPos1 = nullptr;
  engine::SceneObject* AllEnemyPos2 = nullptr;
  engine::Weak<vehicle::VehicleController> V3Obj;
  ui::Text* NosCollectedText = nullptr;
  ui::Text* LivesText = nullptr;
  ui::Text* PositionText = nullptr;
  // The fail panel's line saying how the race was lost.
  ui::Text* FailReasonText = nullptr;
  engine::Weak<engine::SceneObject> PlayerMain;
  bool CheckBtn = false;
  // Asked before each of the player's race actions is taken; false drops it.
  // A recording notes them; a replay takes them itself and drops the devices'.
  std::function<bool(RaceAction)> actionGate;

  void MusicCheck();
  void ScndCar();
  void Wait();
  void OnNos();
  void nosCal();
  void LivesCal();
  void Pause();
  void Resume();
  void ReStart();
  void Home();
  void Next();
  void CallHome();
  void LevelComplete();
  void ShowStars();
  void ShowPosition();
  void LevelFail();
  void PurcashedLive(int lives);
  // The gap readout's button: switches the readout off, then on again, and so on.
  void NewFunCtion();
  // The nitro button: its press starts a boost while there are charges, its
  // release ends the boost and spends a charge.
  void Boost();
  void NotBoost();
  // The reset button: the car package's manual reset of the player's car.
  void Reset();
  // The drag surface over the view: the orbit camera turns while a drag is on.
  // They touch only the class-wide flag, so a surface going with its scene
  // can end its drag after the controller has gone.
  static void Drag();
  static void StartDrag();
  static void EndDrag();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  // The opponent templates that may race: all but the last three.
  int opponentChoices() const;
  engine::SceneObject* spawnPoint(engine::SceneObject* parent, const char* what) const;
  void setPanel(size_t index, bool active);
  void nitroStep();
  void miniMapStep();
  void continueHandOff();
  bool takes(RaceAction action) const { return !actionGate || actionGate(action); }
  void resumeRace();

  int StarCounter = 0;
  int RandomNum = 0;
  int RandomNum2 = 0;
  // Asked for every frame or step.
  engine::Neighbour<ui::HoldButton> nosButton_;
  engine::Neighbour<ui::Canvas> miniMapCanvas_;
  engine::Neighbour<ui::Image> nosGauge_;
  engine::Neighbour<physics::Rigidbody> playerBody_;
};
