#pragma once
// Races recorded and replayed headless in the real race scene, with the
// app's input and UI wired, so a recorded race is driven by keys as a
// player drives it. A race's recording is complete when its scene goes:
// endRace() swaps in an empty scene.
#include <memory>

#include "platform/engine/PreferenceStore.h"
#include "race/Autopilot.h"
#include "replay/Recording.h"
#include "replay/ReplayControl.h"
#include "replay/ReplayPlayer.h"
#include "tests/scenes/RaceFingers.h"

class ReplayWorld : public RaceFingers {
 protected:
  static constexpr int kEmptyScene = 9;

  ReplayWorld() {
    engine.registerScene(kEmptyScene, "Empty", [](engine::Scene&) {});
  }

  replay::ReplayControl& control() { return engine.service<replay::ReplayControl>(); }

  std::shared_ptr<const replay::Recording> endRace() {
    engine.loadSceneNow(kEmptyScene);
    return control().lastRace() ? std::make_shared<const replay::Recording>(*control().lastRace()) : nullptr;
  }

  // An autopilot race on a level for so many frames, recorded.
  std::shared_ptr<const replay::Recording> autopilotRace(int level, int raceFrames, int vehicle = 0) {
    startRace(level, vehicle);
    EXPECT_EQ(race::setAutopilot(engine, true), "");
    frames(raceFrames);
    return endRace();
  }

  replay::ReplayPlayer* replayer() { return engine.findComponent<replay::ReplayPlayer>(); }

  // As the app runs frames for the frames it shows, a display at the tests'
  // rate: several a frame shown when the replay is fast or skipping, some
  // that wait when it is slow.
  void shownFrames(int count) {
    for (int i = 0; i < count; ++i) {
      const int run = control().framesToRun(kFrame);
      for (int f = 0; f < run; ++f) frames(1);
    }
  }

  // Loads the replay and plays it to its end; `eachFrame` may change the pace.
  std::optional<bool> replayToEnd(std::shared_ptr<const replay::Recording> recording,
                                  const std::function<void(int frame)>& eachFrame = {}) {
    control().requestReplay(std::move(recording));
    engine.loadSceneNow(scene_index::Race);
    EXPECT_TRUE(replayer());
    if (!replayer()) return std::nullopt;
    for (int frame = 0; !replayer()->matched() && frame < 200000; ++frame) {
      if (eachFrame) eachFrame(frame);
      shownFrames(1);
    }
    return replayer()->matched();
  }
};
