/*
 * Plays one race frame by frame on a hand-advanced clock and boils it down to a BalanceOutcome.
 * The race reports its verdict through static fields (GPC, CompleteCollider), while a CarLog hung
 * on each of the three cars tells who crossed the finish line and when. Because that state is
 * class-wide, it is reset before the scene loads, and races within one process have to run one
 * after another.
 */
#include "trials/BalanceRace.h"

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/Autopilot.h"
#include "race/CompleteCollider.h"
#include "race/GPC.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/TrackBuilder.h"
#include "state/ClassWideRegister.h"
#include "state/adInitializeState.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"
#include "trials/CarLog.h"

namespace trials {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

BalanceOutcome BalanceRace::run(const GameAssets& assets, int level, int vehicle, uint64_t seed) {
  BalanceOutcome outcome;
  engine::ManualClock clock;
  engine::Engine engine(clock, seed);
  // Static fields outlive a race, so they are reset first, before the ones below get this race's
  // values.
  resetClassWideState();
  // No rewarded videos in these races (no continue is bought): as if the menu had asked for them already.
  adInitializeState::initializeOnce = false;
  registerGameScenes(engine, assets);
  MainMenuControllerState::CurrentLevel = level;
  MainMenuControllerState::CurrentVehicle = vehicle;
  engine.loadSceneNow(scene_index::Race);

  engine::SceneObject* finish = engine.find(levels::trackRootName(level) + "/Finish");
  engine::SceneObject* player = engine.findWithTag("Player");
  const std::vector<engine::SceneObject*> opponents = engine.findAllWithTag("Enemy");
  // The outcome goes back with its defaults here, and place 0 counts as a lost race in the balance
  // table.
  if (!finish || !player || opponents.size() != 2) {
    engine::Log::error("level " + std::to_string(level) + ": the race did not set up its finish and three cars");
    return outcome;
  }
  const std::string problem = race::setAutopilot(engine, true);
  if (!problem.empty()) engine::Log::error(problem);
  CarLog& playerLog = player->addComponent<CarLog>(*finish);
  std::array<CarLog*, 2> opponentLogs{};
  for (size_t i = 0; i < 2; ++i) {
    opponentLogs[i] = &opponents[i]->addComponent<CarLog>(*finish);
    outcome.opponents[i] = opponents[i]->getComponent<vehicle::VehicleController>()->spec().name;
  }

  float length = 0.f;
  if (const auto* path = engine.findComponent<vehicle::WaypointPath>()) length = path->length();
  // A path of 2000 m allows 2000 / 1000 * 90 = 180 game seconds. Without a path the length stays 0
  // and no frame is run.
  const double allowed = length / 1000.0 * kSecondsPerKilometre;
  bool decided = false;
  auto everyoneIn = [&] {
    return playerLog.finished() && opponentLogs[0]->finished() && opponentLogs[1]->finished();
  };
  while (engine.time().time() < allowed && !(decided && everyoneIn())) {
    clock.advance(kFrame);
    engine.frame();
    // Taken once, on the deciding frame, so cars that come in later cannot change the place. If
    // both flags are set, completion wins.
    if (!decided && (GPC::isComplete || GPC::isFail)) {
      decided = true;
      outcome.place = GPC::isComplete ? CompleteCollider::NormalPosition : 0;
      outcome.instantFail = !GPC::isComplete && playerLog.failVolumeAfter().has_value();
    }
    // Set again on each frame after the decision, so a slowdown the race applies later does not
    // last.
    if (decided) engine.time().setTimeScale(1.f);
  }
  if (playerLog.finished()) outcome.playerSeconds = *playerLog.finished();
  for (size_t i = 0; i < 2; ++i) outcome.opponentFinished[i] = opponentLogs[i]->finished().has_value();
  return outcome;
}

}  // namespace trials
