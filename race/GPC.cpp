/*
 * Runs a race from set-up to result. onCreate picks the level and spawns the cars, and onStart
 * then clears the result flags and restores normal time. Each frame keeps the nitro button, gauge
 * and mini-map in step, while the handlers switch panels, time scale and sound on a pause, win or
 * loss. LevelComplete and LevelFail set the static flags the finish line tests, and a continue
 * arrives as ShowAdForLive, which onUpdate passes to PurcashedLive.
 */
#include "race/GPC.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneReference.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "race/Competators.h"
#include "race/LivesCalculations.h"
#include "race/ManualNitro.h"
#include "state/CompleteColliderState.h"
#include "state/Counters.h"
#include "state/MainMenuControllerState.h"
#include "state/PrefKeys.h"
#include "state/SceneIndex.h"

using MenuState = MainMenuControllerState;

void GPC::onCreate() {
  isPosFail = false;
  ShowAdForLive = false;
  CheckBtn = false;
  StarCounter = 0;

  MusicCheck();
  // CurrentLevel counts from 1 and the list from 0: level 3 switches on entry 2 and the others
  // off.
  for (size_t i = 0; i < AllLevels.size(); ++i)
    if (AllLevels[i]) AllLevels[i]->setActive(static_cast<int>(i) == MenuState::CurrentLevel - 1);

  engine::SceneObject* playerSpawn = spawnPoint(AllPositions, "the player's spawn point");
  // A missing piece ends the set-up at that point; without this spawn point no car is made at all.
  if (!playerSpawn) return;
  const int vehicle = MenuState::CurrentVehicle;
  if (vehicle < 0 || vehicle >= static_cast<int>(AllPlayers.size()) || !AllPlayers[vehicle]) {
    engine::Log::error("no player car for vehicle " + std::to_string(vehicle));
    return;
  }
  // The opponents get this heading too, so only their positions come from their own spawn points.
  const glm::quat facing = playerSpawn->transform().rotation();
  engine().instantiate(*AllPlayers[vehicle], playerSpawn->transform().position(), facing);

  RandomNum = engine().random().range(0, opponentChoices());
  engine::SceneObject* firstSpawn = spawnPoint(AllEnemyPos1, "the first opponent's spawn point");
  if (!firstSpawn || RandomNum >= static_cast<int>(AllEnemies.size())) return;
  engine().instantiate(*AllEnemies[RandomNum], firstSpawn->transform().position(), facing);
  ScndCar();

  invoke("OnNos", 2.f, [this] { OnNos(); });

  // Looked up only now, because the car is spawned above.
  PlayerMain.reset(engine().findWithTag("Player"));
  if (!engine::present(PlayerMain.get(), "the player's car (tag Player)")) return;
  LC.reset(PlayerMain->getComponent<LivesCalculations>());
  // Seeds the last checkpoint with the spawn point, so the field is filled before a real
  // checkpoint is reached.
  if (LC) LC->LastCheckPointCollected.reset(playerSpawn);
  V3Obj.reset(PlayerMain->getComponent<vehicle::VehicleController>());
  if (MenuState::CurrentLevel == 1 && Lighting) Lighting->setActive(false);
  nosCal();
}

// How many entries from the front of AllEnemies may be drawn: 6 cars give 3 and 5 give 2, but 4
// would leave 1, so all 4 are used.
int GPC::opponentChoices() const {
  const int count = static_cast<int>(AllEnemies.size());
  // Two different opponents need two choices; a short list lends its last three.
  if (count - 3 >= 2) return count - 3;
  return count;
}

engine::SceneObject* GPC::spawnPoint(engine::SceneObject* parent, const char* what) const {
  if (!engine::present(parent, what)) return nullptr;
  engine::SceneObject* point = parent->child(static_cast<size_t>(MenuState::CurrentLevel - 1));
  // Level 1 is child 0. For level 0 the index wraps round to a huge number, so the level itself is
  // tested as well as the point.
  if (MenuState::CurrentLevel < 1 || !point) {
    engine::Log::error(std::string("no ") + what + " for level " + std::to_string(MenuState::CurrentLevel));
    return nullptr;
  }
  return point;
}

// Needs RandomNum drawn first: it draws again until its own number differs, then spawns that car
// at the second opponent's point.
void GPC::ScndCar() {
  const int choices = opponentChoices();
  RandomNum2 = engine().random().range(0, choices);
  // With one choice only, both opponents are the same car rather than a hang.
  while (RandomNum2 == RandomNum && choices > 1) RandomNum2 = engine().random().range(0, choices);
  engine::SceneObject* playerSpawn = spawnPoint(AllPositions, "the player's spawn point");
  engine::SceneObject* secondSpawn = spawnPoint(AllEnemyPos2, "the second opponent's spawn point");
  if (!playerSpawn || !secondSpawn || RandomNum2 >= static_cast<int>(AllEnemies.size())) return;
  engine().instantiate(*AllEnemies[RandomNum2], secondSpawn->transform().position(),
                       playerSpawn->transform().rotation());
}

void GPC::MusicCheck() {
  if (!engine::present(MusicObj, "MusicObj")) return;
  const int music = engine().prefs().getInt(prefkeys::kMusic, 0);
  // A stored 0 means music on and 1 means off; another value changes nothing here.
  if (music == 1) {
    MusicObj->setActive(false);
  } else if (music == 0) {
    MusicObj->setActive(true);
    engine().setAudioPaused(false);
  }
}

void GPC::onStart() {
  // Pause, a win and a loss each set the time scale, so a new race puts it back to 1.
  engine().time().setTimeScale(1.f);
  invoke("Wait", 0.2f, [this] { Wait(); });
  isFail = false;
  isNext = false;
  isComplete = false;
  if (engine::present(NosButton, "NosButton")) NosButton->setActive(true);
}

void GPC::Wait() {
  if (engine::present(Counter, "Counter")) Counter->setActive(true);
  setPanel(kHud, false);
}

void GPC::OnNos() {
  if (engine::present(NosButton, "NosButton")) NosButton->setActive(true);
}

void GPC::nosCal() {
  if (engine::present(NosCollectedText, "NosCollectedText"))
    NosCollectedText->setText(std::string("X").append(std::to_string(LivesCalculations::NosCollected)));
}

void GPC::LivesCal() {
  if (engine::present(Infinite, "Infinite")) Infinite->setActive(true);
  if (engine::present(LivesText, "LivesText")) LivesText->setText("Lives      ");
}

// An index past the end of the list is skipped, so callers may name a panel the list is too short
// to hold.
void GPC::setPanel(size_t index, bool active) {
  if (index < AllPanels.size() && engine::present(AllPanels[index], "a race panel")) AllPanels[index]->setActive(active);
}

void GPC::onUpdate() {
  nitroStep();
  miniMapStep();
  continueHandOff();
}

// The driving controls take their nitro input from the button's pressed
// state, so it reads as held exactly while the boost runs, whatever the finger does.
void GPC::nitroStep() {
  if (!engine::present(NosButton, "NosButton") || !engine::present(NosBar, "NosBar")) return;
  auto* button = nosButton_.on(*NosButton);
  if (isBoost) {
    if (button) button->setPressed(true);
    if (LivesCalculations::NosCollected >= 1) {
      NosBar->setActive(true);
      auto* gauge = nosGauge_.on(*NosBar);
      // The fill is a share of the whole: a gauge at half of kNitroFull gives 0.5.
      if (gauge && V3Obj) gauge->setFillAmount(V3Obj->nitroGauge() / vehicle::VehicleController::kNitroFull);
    }
  } else {
    if (button) button->setPressed(false);
    NosBar->setActive(false);
  }
}

void GPC::onPhysicsStep() {
  if (!isBoost || !PlayerMain) return;
  // Applied again on each physics step while the boost runs. Turning the z vector by the body's
  // rotation makes the push follow the car's heading.
  if (auto* body = playerBody_.on(*PlayerMain))
    body->addForce(body->rotation() * glm::vec3(0.f, 0.f, kBoostPush), physics::ForceMode::Force);
}

// Starts the boost without paying for it; NotBoost takes the unit. With 2 collected, the count
// stays 2 during the boost, then drops to 1 and the label reads "X1".
void GPC::Boost() {
  if (!takes(RaceAction::Boost)) return;
  if (LivesCalculations::NosCollected <= 0) return;
  isBoost = true;
  if (engine::present(V3Obj.get(), "the player's VehicleController")) race::manualNitro(*V3Obj);
}

void GPC::NotBoost() {
  if (!takes(RaceAction::NotBoost)) return;
  // Keeps the count from going below zero.
  if (LivesCalculations::NosCollected <= 0) return;
  isBoost = false;
  LivesCalculations::NosCollected -= 1;
  nosCal();
}

void GPC::Reset() {
  if (!takes(RaceAction::Reset)) return;
  if (engine::present(V3Obj.get(), "the player's VehicleController")) V3Obj->manualReset();
}

void GPC::Drag() { isDrag = true; }
void GPC::StartDrag() { isDrag = true; }
void GPC::EndDrag() { isDrag = false; }

// Copies the HUD panel's own active state to the map's canvas each frame, so code that switches
// the HUD need not touch the map.
void GPC::miniMapStep() {
  if (!engine::present(MinMapObj, "MinMapObj") || kHud >= AllPanels.size() || !AllPanels[kHud]) return;
  if (auto* canvas = miniMapCanvas_.on(*MinMapObj)) canvas->setEnabled(AllPanels[kHud]->activeSelf());
}

void GPC::Pause() {
  if (!takes(RaceAction::Pause)) return;
  // Sound is paused only when music is stored as on (0); resumeRace lifts the pause under the same
  // test.
  if (engine().prefs().getInt(prefkeys::kMusic, 1) == 0) engine().setAudioPaused(true);
  engine().time().setTimeScale(kPausedTimeScale);
  for (size_t i = 0; i < AllPanels.size(); ++i) setPanel(i, i == kPausePanel);
}

void GPC::Resume() {
  if (takes(RaceAction::Resume)) resumeRace();
}

// Makes no takes check of its own, because PurcashedLive also ends here after passing the Continue
// check.
void GPC::resumeRace() {
  if (engine().prefs().getInt(prefkeys::kMusic, 1) == 0) engine().setAudioPaused(false);
  engine().time().setTimeScale(1.f);
  for (size_t i = 0; i < AllPanels.size(); ++i) setPanel(i, false);
  setPanel(kHud, true);
}

void GPC::ReStart() {
  // Stored before the reload, so the preferences hold the current count when the scene starts
  // again.
  engine().prefs().setInt(prefkeys::kNosCollected, LivesCalculations::NosCollected);
  engine().reloadScene();
}

void GPC::Home() {
  if (!takes(RaceAction::Leave)) return;
  // Delayed calls run on game time, so a paused scale would hold up CallHome.
  engine().time().setTimeScale(1.f);
  setPanel(kLoadingPanel, true);
  setPanel(kHud, false);
  invoke("CallHome", 1.f, [this] { CallHome(); });
}

// Goes to the menu scene just as Home does; isNext is what tells the two apart.
void GPC::Next() {
  if (!takes(RaceAction::Leave)) return;
  invoke("CallHome", 1.f, [this] { CallHome(); });
  engine().time().setTimeScale(1.f);
  setPanel(kLoadingPanel, true);
  setPanel(kHud, false);
  isNext = true;
}

void GPC::CallHome() { engine().loadScene(scene_index::Menu); }

void GPC::LevelComplete() {
  engine().time().setTimeScale(kWinTimeScale);
  setPanel(kWinPanel, true);
  setPanel(kHud, false);
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.setInt(prefkeys::kTotalXp, counters::add(prefs.getInt(prefkeys::kTotalXp, 0), 500));
  isComplete = true;
  // The 0.35 s are game time, so the real wait depends on kWinTimeScale.
  invoke("ShowStars", 0.35f, [this] { ShowStars(); });

  // One opponent ahead lights a single star and counts 1; none ahead lights the whole list and
  // counts 3.
  if (CompleteColliderState::PositionGot == 1) {
    if (Stars.size() > 1 && Stars[1]) Stars[1]->setActive(true);
    StarCounter = 1;
  } else if (CompleteColliderState::PositionGot == 0) {
    for (engine::SceneObject* star : Stars) {
      if (star) star->setActive(true);
      StarCounter = 3;
    }
  }
  // Star keys count levels from 0, so level 1 is stored under StarLevelKey(0).
  const std::string key = prefkeys::StarLevelKey(MenuState::CurrentLevel - 1);
  // A stored best is never lowered: 1 star after an earlier 3 fails the test and the 3 stays.
  if (StarCounter >= prefs.getInt(key, 0)) prefs.setInt(key, StarCounter);
  prefs.setInt(prefkeys::kNosCollected, LivesCalculations::NosCollected);
  if (prefs.getInt(prefkeys::kMusic, 1) == 0) engine().setAudioPaused(true);
}

void GPC::ShowStars() {
  if (engine::present(StarParent, "StarParent")) StarParent->setActive(true);
}

void GPC::ShowPosition() {
  if (!engine::present(PositionText, "PositionText")) return;
  switch (CompleteColliderState::NormalPosition) {
    case 1: PositionText->setText("1st Position"); break;
    case 2: PositionText->setText("2nd Position"); break;
    case 3: PositionText->setText("3rd Position"); break;
    default: break;
  }
}

void GPC::LevelFail() {
  isFail = true;
  engine().time().setTimeScale(kPausedTimeScale);
  setPanel(kFailPanel, true);
  setPanel(kHud, false);
  if (engine::present(FailReasonText, "the fail panel's reason"))
    FailReasonText->setText(isPosFail ? kLostByPlacing : kLostOffCourse);
  // Cleared once read, so a later loss off the course does not show the placing reason.
  isPosFail = false;
}

void GPC::continueHandOff() {
  if (!ShowAdForLive) return;
  PurcashedLive(1);
  // Cleared whether or not PurcashedLive accepted the continue, so one request is tried once.
  ShowAdForLive = false;
}

void GPC::PurcashedLive(int lives) {
  if (!takes(RaceAction::Continue)) return;
  // The finish line ignores cars while this is set, so it must be cleared for the race to be
  // decided again.
  isFail = false;
  engine().time().setTimeScale(1.f);
  setPanel(kFailPanel, false);
  setPanel(kHud, true);
  LivesCal();
  if (engine::present(LC.get(), "the player's LivesCalculations")) LC->ReLived();
  resumeRace();
}

void GPC::NewFunCtion() {
  auto* readout = object().getComponent<Competators>();
  if (!engine::present(readout, "the gap readout (Competators on GamePlayController)")) return;
  // CheckBtn holds the state to apply next. It starts false, so the first call switches the
  // readout off and the second switches it on again.
  readout->setEnabled(CheckBtn);
  CheckBtn = !CheckBtn;
}
