/*
 * capture() collects the start state from the menu's fields, the random source, the engine's time,
 * the class-wide register and the preference store. restore() writes it back, except for the level
 * hash and the preferences, which it leaves alone.
 */
#include "replay/RaceStart.h"

#include <variant>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/ClassWideRegister.h"
#include "state/MainMenuControllerState.h"

namespace replay {

RaceStart RaceStart::capture(engine::Engine& engine, uint64_t levelHash) {
  RaceStart start;
  start.level = MainMenuControllerState::CurrentLevel;
  start.vehicle = MainMenuControllerState::CurrentVehicle;
  start.levelHash = levelHash;
  start.random = engine.random().state();
  const engine::Time& time = engine.time();
  start.stepRemainder = time.stepRemainder();
  start.timeScale = time.timeScale();
  start.catchUp = time.catchesUp();
  start.maxStepsPerFrame = time.maxStepsPerFrame();
  for (const ClassWideEntry& entry : classWideState()) {
    // Bools become 1 or 0 so that both kinds fit one list of whole numbers; an entry of another
    // type is left out.
    if (const auto* flag = std::get_if<bool>(&entry.value)) start.classWide.emplace_back(entry.name, *flag ? 1 : 0);
    if (const auto* number = std::get_if<int32_t>(&entry.value)) start.classWide.emplace_back(entry.name, *number);
  }
  for (const auto& [key, value] : engine.prefs().values()) start.preferences.emplace_back(key, value);
  return start;
}

void RaceStart::restore(engine::Engine& engine) const {
  // An unknown name costs a warning and nothing more: the remaining fields are still put back.
  for (const auto& [name, value] : classWide)
    if (!setClassWideValue(name, value)) engine::Log::warning("a recording names no class-wide field " + name);
  // Set after the class-wide fields, so these two win should the list name them as well.
  MainMenuControllerState::CurrentLevel = level;
  MainMenuControllerState::CurrentVehicle = vehicle;
  engine.random().setState(random);
  engine::Time& time = engine.time();
  time.setStepRemainder(stepRemainder);
  time.setTimeScale(timeScale);
  time.setCatchUp(catchUp);
  time.setMaxStepsPerFrame(maxStepsPerFrame);
}

}  // namespace replay
