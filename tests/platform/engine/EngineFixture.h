#pragma once
// What most engine tests stand on: an engine on a manual clock with scene 0
// loaded, a way to step frames, and a component that writes down every
// lifecycle call it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace engine_test {

using EventLog = std::vector<std::string>;

inline long countOf(const EventLog& log, const std::string& event) { return std::count(log.begin(), log.end(), event); }

// Writes "<label>.<event>" (or just "<event>" without a label) for each
// lifecycle call; `when` attaches extra work to an event, run after the entry.
class Recorder : public engine::Component {
 public:
  explicit Recorder(EventLog& log, std::string label = "") : log_(&log), label_(std::move(label)) {}

  void when(const std::string& event, std::function<void()> action) { actions_[event] = std::move(action); }

 protected:
  void onCreate() override { record("create"); }
  void onEnable() override { record("enable"); }
  void onStart() override { record("start"); }
  void onUpdate() override { record("update"); }
  void onPhysicsStep() override { record("physics"); }
  void onLateUpdate() override { record("late"); }
  void onDisable() override { record("disable"); }
  void onDestroy() override { record("destroy"); }

 private:
  void record(const std::string& event) {
    log_->push_back(label_.empty() ? event : label_ + "." + event);
    if (auto it = actions_.find(event); it != actions_.end()) it->second();
  }

  EventLog* log_;
  std::string label_;
  std::map<std::string, std::function<void()>> actions_;
};

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineTest() {
    engine.registerScene(0, "test", [this](engine::Scene& scene) {
      if (buildScene) buildScene(scene);
    });
    engine.loadSceneNow(0);
  }

  void step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) {
      clock.advance(seconds);
      engine.frame();
    }
  }

  // Steps until `done` holds (checked after each frame); returns the frames it
  // took, or -1 when it still does not hold after `limit` frames.
  int framesUntil(const std::function<bool()>& done, int limit, double seconds = kFrame) {
    for (int frame = 1; frame <= limit; ++frame) {
      step(1, seconds);
      if (done()) return frame;
    }
    return -1;
  }

  engine::SceneObject& makeObject(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine.scene().createObject(name, parent);
  }

  // Declared before the engine: its destruction still writes to the log.
  engine::ManualClock clock;
  EventLog log;
  // What scene 0 holds when it is (re)loaded; empty by default.
  std::function<void(engine::Scene&)> buildScene;
  engine::Engine engine{clock};
};

}  // namespace engine_test
