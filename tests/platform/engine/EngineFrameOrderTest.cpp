/*
 * Fixes the order of the stages within one engine frame by having every participant write to one
 * shared log. A frame listener, a scene system, components, a scheduled call, a routine and a main
 * thread task all append to the fixture's log, which is then compared as a whole. The other tests
 * cover drawing work while frames are not drawn, and tasks posted from another thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/FrameListener.h"
#include "platform/engine/SceneSystem.h"
#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

class RecordingListener : public engine::FrameListener {
 public:
  explicit RecordingListener(EventLog& log) : log_(&log) {}
  void onInput() override { log_->push_back("input"); }
  void onUiEvents() override { log_->push_back("ui"); }
  void onRender() override { log_->push_back("render"); }
  void onSceneLoaded(engine::Scene& scene) override { log_->push_back("loaded " + scene.name()); }

 private:
  EventLog* log_;
};

class RecordingSystem : public engine::SceneSystem {
 public:
  explicit RecordingSystem(engine::Scene&) {}
  void physicsStep(float step) override { log->push_back("system step"); }
  void afterPhysicsSteps(double) override { log->push_back("after steps"); }
  // The constructor receives nothing but the scene, so the test sets this afterwards, and must do
  // so before the first physics step writes through it.
  EventLog* log = nullptr;
};

// Work that only feeds drawing.
class DrawRecorder : public engine::Component {
 public:
  explicit DrawRecorder(EventLog& log) : log_(&log) {}

 protected:
  void onPrepareDraw() override { log_->push_back("draw"); }

 private:
  EventLog* log_;
};

// The routine keeps a reference across its suspension, so the log has to outlive it.
engine::Routine recordAfterNextFrame(EventLog& log) {
  co_await engine::NextFrame{};
  log.push_back("routine");
}

TEST_F(EngineTest, OneFrameRunsEveryStageInTheDocumentedOrder) {
  RecordingListener listener(log);
  engine.addFrameListener(listener);
  engine.registerScene(1, "next", [this](engine::Scene&) { log.push_back("build next"); });

  auto& recorder = makeObject("Recorder").addComponent<Recorder>(log);
  recorder.object().addComponent<DrawRecorder>(log);
  engine.scene().system<RecordingSystem>().log = &log;
  // Both requests are made in the middle of the frame, yet the later stages still run on the old
  // scene: the object goes after "draw", and the new scene is built after that.
  recorder.when("update", [&] {
    engine.destroy(recorder.object());
    engine.loadScene(1);
  });
  recorder.invoke("Scheduled", 0.01f, [&] { log.push_back("scheduled"); });
  recorder.startRoutine(recordAfterNextFrame(log));
  engine.mainThread().post([&] { log.push_back("main thread"); });
  // Leaves out whatever was logged while setting up, so the list below holds this frame alone.
  log.clear();

  // 0.04 s owes two physics steps.
  step(1, 0.04);

  EXPECT_THAT(log, ElementsAre("input", "main thread", "start", "physics", "system step", "physics", "system step",
                               "after steps", "ui", "update", "scheduled", "routine", "late", "draw", "disable", "destroy",
                               "build next", "loaded next", "render"));
}

TEST_F(EngineTest, WorkForDrawingWaitsWhileFramesAreNotDrawnAndRunsWhenAFrameIsDrawnOutsideTheLoop) {
  makeObject("Effect").addComponent<DrawRecorder>(log);
  engine.setFramesDrawn(false);
  step(3);
  EXPECT_TRUE(log.empty());
  engine.prepareDraw();
  // One entry, not four: the three undrawn frames do not pile up work to be made good later.
  EXPECT_THAT(log, ElementsAre("draw"));
  engine.setFramesDrawn(true);
  step();
  EXPECT_THAT(log, ElementsAre("draw", "draw"));
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadRunsInTheNextFrameAndWorkPostedWhileDrainingWaitsOneMore) {
  int runs = 0;
  std::thread sdk([&] {
    engine.mainThread().post([&] {
      ++runs;
      // Posted while the queue is being emptied, so it waits a frame; a task that keeps posting
      // itself cannot hold one frame forever.
      engine.mainThread().post([&] { ++runs; });
    });
  });
  // Joining first makes sure the task has been posted, so the zero below shows that posting does
  // not run it.
  sdk.join();
  EXPECT_EQ(runs, 0);
  step();
  EXPECT_EQ(runs, 1);
  step();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace engine_test
