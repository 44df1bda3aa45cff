// What a race recording costs: the bytes a second of each level's autopilot
// race from the green light to two seconds past its end (every frame's
// length, the player's poses ten times a second and all), and the same for a
// race steered by an analog stick that moves every frame (the most a
// player's controls can take).
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AssetFolder.h"
#include "bench/BenchFigures.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "race/Autopilot.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayControl.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "state/ClassWideRegister.h"
#include "state/GPCState.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kEmptyScene = 9;
constexpr int kMostFrames = 5 * 60 * 60;

// A stick swept left and right, full throttle: the controls change every frame.
class SweptStick : public engine::Component {
 protected:
  void onUpdate() override {
    auto* car = object().getComponent<vehicle::VehicleController>();
    const float t = static_cast<float>(engine().time().frameCount()) * kFrameSeconds;
    car->setThrottle(1.f);
    car->setSteering(0.6f * std::sin(t * 1.3f) + 0.2f * std::sin(t * 4.1f));
  }
};

struct Recorded {
  size_t bytes = 0;
  double seconds = 0.0;
};

Recorded recordRace(const GameAssets& assets, int level, bool stick) {
  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  resetClassWideState();
  registerGameScenes(engine, assets);
  engine.registerScene(kEmptyScene, "Empty", [](engine::Scene&) {});
  MainMenuControllerState::CurrentLevel = level;
  MainMenuControllerState::CurrentVehicle = 1;
  engine.loadSceneNow(scene_index::Race);
  if (stick)
    engine.findWithTag("Player")->addComponent<SweptStick>();
  else
    race::setAutopilot(engine, true);
  auto frame = [&] {
    clock.advance(kFrameSeconds);
    engine.frame();
  };
  const int most = stick ? 60 * 60 : kMostFrames;
  for (int i = 0; i < most && !GPCState::isComplete && !GPCState::isFail; ++i) frame();
  for (int i = 0; i < 120; ++i) frame();
  Recorded out;
  engine.loadSceneNow(kEmptyScene);
  const replay::Recording* race = engine.service<replay::ReplayControl>().lastRace();
  if (!race) return out;
  out.bytes = replay::RecordingFile::encode(*race).size();
  for (const auto& f : race->frames) out.seconds += f.length;
  return out;
}

void runReplayBenchmarks(std::vector<BenchFigure>& figures) {
  const audio::ClipLibrary clips(audio::ClipLibrary::Sound::Silent);
  const GameAssets assets{clips, levels::LevelRoster::scan(findAssetFolder() / "levels")};
  for (int level = 1; level <= assets.levels.count(); ++level) {
    const Recorded race = recordRace(assets, level, false);
    char name[64];
    std::snprintf(name, sizeof name, "replay_level%02d_bytes_per_second", level);
    figures.push_back({name, race.bytes / race.seconds, "B/s"});
  }
  const Recorded stick = recordRace(assets, 1, true);
  figures.push_back({"replay_level01_swept_stick_bytes_per_second", stick.bytes / stick.seconds, "B/s"});
}

const BenchRegistrar kRegistrar("replay", runReplayBenchmarks);

}  // namespace
