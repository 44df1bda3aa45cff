// What the engine itself costs: the per-frame walk over components whose
// per-frame work is empty, and scheduling then firing many delayed calls.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kRepetitions = 7;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Overrides every per-frame call with nothing, so the engine really makes them.
class EmptyWork : public engine::Component {
 protected:
  void onUpdate() override {}
  void onPhysicsStep() override {}
  void onLateUpdate() override {}
};

// An engine on a manual clock with one scene of `components` objects, each
// holding one EmptyWork.
class BenchWorld {
 public:
  explicit BenchWorld(int components) {
    engine_.registerScene(0, "bench", [components](engine::Scene& scene) {
      for (int i = 0; i < components; ++i) scene.createObject("Empty").addComponent<EmptyWork>();
    });
    engine_.loadSceneNow(0);
  }

  void frame() {
    clock_.advance(kFrameSeconds);
    engine_.frame();
  }
  engine::Engine& engine() { return engine_; }

 private:
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
};

// Nanoseconds per component per frame, at 60 frames a second (five physics
// steps in six frames, as in the game).
double frameCostPerComponent(int components) {
  BenchWorld world(components);
  for (int i = 0; i < 12; ++i) world.frame();  // start work and warm caches
  const int frames = std::max(120, 2'000'000 / components);
  const Stopwatch watch;
  for (int i = 0; i < frames; ++i) world.frame();
  return watch.seconds() * 1e9 / (static_cast<double>(frames) * components);
}

// Seconds to schedule `calls` delayed calls, spread over one second of game
// time, and run frames until every one has fired.
double scheduleAndFire(int calls) {
  BenchWorld world(1);
  world.frame();
  engine::Component& caller = *world.engine().find("Empty")->getComponent<EmptyWork>();
  int fired = 0;
  const Stopwatch watch;
  for (int i = 0; i < calls; ++i) caller.invoke("Tick", 0.001f * static_cast<float>(i % 1000), [&fired] { ++fired; });
  while (fired < calls) world.frame();
  return watch.seconds();
}

void runEngineBenchmarks(std::vector<BenchFigure>& figures) {
  for (int components : {1'000, 10'000}) {
    const double ns = medianOfTrials(kRepetitions, [components] { return frameCostPerComponent(components); });
    figures.push_back({"engine_frame_per_component_" + std::to_string(components), ns, "ns"});
  }
  constexpr int kCalls = 10'000;
  const double seconds = medianOfTrials(kRepetitions, [] { return scheduleAndFire(kCalls); });
  figures.push_back({"engine_invoke_10000_total", seconds * 1e3, "ms"});
  figures.push_back({"engine_invoke_per_call", seconds * 1e9 / kCalls, "ns"});
}

const BenchRegistrar kRegistrar("engine", runEngineBenchmarks);

}  // namespace
