// What a race costs: how fast a whole autopilot race runs headless on each
// level (simulated seconds per wall second), how long the race scene takes to
// build, and the frame rate of a race drawn offscreen at 1280x720.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/WaypointPath.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScenes.h"
#include "state/ClassWideRegister.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLevels = 3;
constexpr int kMaxRaceFrames = 60 * 60 * 5;

// One race on its own engine: the game's scenes and the autopilot on the
// player's car; drawn when given a renderer, else run as headless runs do.
struct BenchRace {
  BenchRace(const GameAssets& assets, render::Renderer* renderer) : engine(clock, 1) {
    resetClassWideState();
    registerGameScenes(engine, assets);
    if (renderer) {
      drawing = std::make_unique<render::RenderSystem>(engine, *renderer);
      engine.addFrameListener(*drawing);
    }
  }
  ~BenchRace() {
    if (drawing) engine.removeFrameListener(*drawing);
  }

  void start(int level) {
    MainMenuControllerState::CurrentLevel = level;
    MainMenuControllerState::CurrentVehicle = 1;
    engine.loadSceneNow(scene_index::Race);
  }
  void frame() {
    clock.advance(kFrameSeconds);
    engine.frame();
  }
  // Through the countdown, then the autopilot takes the wheel.
  void drive() {
    for (int i = 0; i < 240 && engine.time().timeScale() != 1.f; ++i) frame();
    for (int i = 0; i < 30; ++i) frame();
    while (engine.time().timeScale() != 1.f) frame();
    engine::SceneObject* car = engine.findWithTag("Player");
    auto& driver = car->addComponent<vehicle::AiDriver>();
    driver.setPath(engine.findComponent<vehicle::WaypointPath>());
  }
  bool finished() const { return engine.time().timeScale() < 1.f; }

  engine::ManualClock clock;
  engine::Engine engine;
  std::unique_ptr<render::RenderSystem> drawing;
};

void runRaceBenchmarks(std::vector<BenchFigure>& figures) {
  const audio::ClipLibrary clips;
  const GameAssets assets{clips, levels::LevelRoster::scan(findAssetFolder() / "levels")};

  for (int level = 1; level <= kLevels; ++level) {
    BenchRace race(assets, nullptr);
    race.start(level);
    race.drive();
    const double gameStart = race.engine.time().time();
    const Stopwatch wall;
    int frames = 0;
    while (!race.finished() && frames++ < kMaxRaceFrames) race.frame();
    const double simulated = race.engine.time().time() - gameStart;
    const std::string name = "race_level" + std::to_string(level);
    figures.push_back({name + "_autopilot_race_game_seconds", simulated, "s"});
    figures.push_back({name + "_headless_speed", simulated / wall.seconds(), "sim s/wall s"});
  }

  {
    BenchRace race(assets, nullptr);
    const double ms = medianOfTrials(5, [&] {
      const Stopwatch build;
      race.start(3);
      return build.seconds() * 1e3;
    });
    figures.push_back({"race_scene_creation", ms, "ms"});
  }

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  render::WindowOptions options;
  options.title = "race benchmark";
  options.vsync = false;
  const auto window = render::Window::open(options, error);
  const auto renderer = window ? render::GlRenderer::create(*window, error) : nullptr;
  const auto font = ui::Font::load(ui::Font::kDefaultFile, error);
  if (!renderer || !font) {
    std::fprintf(stderr, "race drawing benchmark skipped: %s\n", error.c_str());
    return;
  }
  input::Input input;
  BenchRace race(assets, renderer.get());
  ui::UiSystem uiSystem(race.engine, input, *font);
  race.drawing->setUi(&uiSystem);
  race.start(2);
  race.drive();
  std::vector<double> cpuMs, frameMs;
  for (int i = 0; i < 360 && !race.finished(); ++i) {
    const Stopwatch whole;
    race.frame();
    const double cpu = whole.seconds();
    glFinish();
    if (i < 60) continue;
    cpuMs.push_back(cpu * 1e3);
    frameMs.push_back(whole.seconds() * 1e3);
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
  };
  figures.push_back({"race_offscreen_1280x720_fps", 1000.0 / median(frameMs), "fps"});
  figures.push_back({"race_offscreen_1280x720_cpu_per_frame", median(cpuMs), "ms"});
  figures.push_back({"race_offscreen_draw_calls", static_cast<double>(renderer->lastCounters().drawCalls), "calls"});
}

const BenchRegistrar kRegistrar("race", runRaceBenchmarks);

}  // namespace
