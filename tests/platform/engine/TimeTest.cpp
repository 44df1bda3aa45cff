/*
 * Checks how real frame time turns into game time and fixed physics steps. A helper owns a
 * complete engine and counts the physics entries its recorder logs in each frame while a manual
 * clock is advanced; the last tests use the shared fixture instead. Scaled time that does not fill
 * a step is carried into the next frame, which is why steady frames can give uneven counts.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

// An engine of its own per case, so that no case inherits another's accumulator.
class StepCounter {
 public:
  explicit StepCounter(float timeScale, int maxSteps = engine::Time::kDefaultMaxStepsPerFrame) {
    engine_.registerScene(0, "steps", [](engine::Scene&) {});
    // The scene has to be loaded before an object can be created in it.
    engine_.loadSceneNow(0);
    engine_.scene().createObject("Stepper").addComponent<Recorder>(log_);
    engine_.time().setTimeScale(timeScale);
    engine_.time().setMaxStepsPerFrame(maxSteps);
  }

  // Physics steps of each of the next `frames` frames.
  std::vector<long> run(int frames, double seconds) {
    std::vector<long> steps;
    for (int i = 0; i < frames; ++i) {
      // Cleared for each frame, so the count below covers that frame alone.
      log_.clear();
      clock_.advance(seconds);
      engine_.frame();
      steps.push_back(countOf(log_, "physics"));
    }
    return steps;
  }
  long total(int frames, double seconds) {
    long sum = 0;
    for (long s : run(frames, seconds)) sum += s;
    return sum;
  }
  engine::Time& time() { return engine_.time(); }

 private:
  // Declared before the engine, which is built on it and destroyed first.
  engine::ManualClock clock_;
  EventLog log_;  // outlives the engine, whose destruction still writes to it
  engine::Engine engine_{clock_};
};

TEST(TimeStepTest, FramesOweFixedStepsOfScaledTime) {
  struct StepCase {
    const char* what;
    double frameSeconds;
    float timeScale;
    std::vector<long> expectedSteps;
  };
  // At 60 fps a frame adds 0.0167 s. The first falls short of a 0.02 s step, the second reaches
  // 0.0333 s and pays one, and after six frames 0.1 s has paid exactly five. With nothing left
  // over, the pattern starts again at 0.
  const std::vector<StepCase> cases = {
      // 60 frames a second against 50 steps a second.
      {"60 fps", 1.0 / 60.0, 1.f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {"75 fps", 1.0 / 75.0, 1.f, {0, 1, 1, 0, 1, 1, 0, 1, 1}},
      {"frame of exactly one step", 0.02, 1.f, {1, 1, 1, 1}},
      {"frame of two steps", 0.04, 1.f, {2, 2, 2}},
      {"double speed", 1.0 / 60.0, 2.f, {1, 2, 2, 1, 2, 2}},
      {"half speed", 0.02, 0.5f, {0, 1, 0, 1}},
      {"stopped", 0.02, 0.f, {0, 0, 0}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    StepCounter counter(c.timeScale);
    EXPECT_EQ(counter.run(static_cast<int>(c.expectedSteps.size()), c.frameSeconds), c.expectedSteps);
  }
}

TEST(TimeStepTest, TenSecondsAtSixtyFramesASecondOweFiveHundredSteps) {
  StepCounter counter(1.f);
  // The total divides exactly, so time lost to rounding would show up as 499.
  EXPECT_EQ(counter.total(600, 1.0 / 60.0), 500);
}

TEST(TimeStepTest, AtTimeScaleOneThousandthTheWorldAlmostStops) {
  StepCounter counter(0.001f);
  // Ten seconds at a thousandth are 0.01 s of game time, half a step. The same counter goes on
  // below, and the second half completes the step.
  EXPECT_EQ(counter.total(600, 1.0 / 60.0), 0) << "10 s of real time";
  EXPECT_NEAR(counter.time().time(), 0.01, 1e-6);
  EXPECT_NEAR(counter.time().realTime(), 10.0, 1e-6);
  EXPECT_EQ(counter.total(600, 1.0 / 60.0), 1) << "20 s of real time owe one step of 0.02 s";
}

TEST(TimeStepTest, ALongFrameOwesAtMostTheCapAndTheExcessIsDropped) {
  struct CapCase {
    const char* what;
    int cap;
    double frameSeconds;
    long expectedSteps;
  };
  // 0.1 s owes 5 steps, under the cap. 0.2 s owes 10, of which 7 are dropped. 30 s is first cut to
  // 0.25 s, which owes 12, and the cap then leaves 8.
  const std::vector<CapCase> cases = {
      {"under the cap", 8, 0.1, 5},
      {"over a lowered cap", 3, 0.2, 3},
      {"a breakpoint counts as a quarter second", 8, 30.0, 8},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.what);
    StepCounter counter(1.f, c.cap);
    EXPECT_EQ(counter.run(1, c.frameSeconds), std::vector<long>{c.expectedSteps});
    // A frame of exactly one step would give more than one if any dropped steps were still owed.
    EXPECT_EQ(counter.run(1, 0.02), std::vector<long>{1}) << "nothing carried over";
    EXPECT_LE(counter.time().realTime(), engine::Time::kMaxRealFrame + 0.02 + 1e-9);
  }
}

TEST(TimeStepTest, CatchingUpALongFrameKeepsAllItsTimeAndSteps) {
  StepCounter counter(1.f);
  counter.time().setCatchUp(true);
  // Each frame owes 0.5 / 0.02 = 25 steps, more than the 12 that a frame cut to a quarter second
  // could give.
  EXPECT_EQ(counter.run(3, 0.5), (std::vector<long>{25, 25, 25}));
  EXPECT_NEAR(counter.time().realTime(), 1.5, 1e-9);
  EXPECT_NEAR(counter.time().physicsTime(), counter.time().time(), engine::Time::kFixedStep);
}

TEST_F(EngineTest, DeltaTimeIsTheFixedStepInsidePhysicsStepsAndTheScaledFrameOutside) {
  auto& probe = makeObject("Probe").addComponent<Recorder>(log);
  std::vector<float> physicsDeltas, updateDeltas, updateUnscaled;
  // Sampled inside the callbacks, because the value of deltaTime depends on the stage that asks.
  probe.when("physics", [&] { physicsDeltas.push_back(engine.time().deltaTime()); });
  probe.when("update", [&] {
    updateDeltas.push_back(engine.time().deltaTime());
    updateUnscaled.push_back(engine.time().unscaledDeltaTime());
  });
  engine.time().setTimeScale(2.f);
  step(3, 0.03);

  // The expected list takes its length from the actual one, so this checks the values only. The
  // count follows: 3 frames * 0.03 s * 2 = 0.18 s, or 9 steps.
  EXPECT_EQ(physicsDeltas, std::vector<float>(physicsDeltas.size(), engine::Time::kFixedStep));
  EXPECT_EQ(physicsDeltas.size(), 9u) << "0.18 s of game time";
  for (float d : updateDeltas) EXPECT_FLOAT_EQ(d, 0.06f);
  for (float d : updateUnscaled) EXPECT_FLOAT_EQ(d, 0.03f);
  EXPECT_NEAR(engine.time().time(), 0.18, 1e-9);
  EXPECT_NEAR(engine.time().realTime(), 0.09, 1e-9);

  // A negative scale is held at zero, so game time does not run backwards.
  engine.time().setTimeScale(-1.f);
  EXPECT_EQ(engine.time().timeScale(), 0.f);
}

TEST_F(EngineTest, RestartingTheFrameClockAfterAPauseOfTheProcessAvoidsAHugeFrame) {
  step();
  clock.advance(100.0);
  // Called after the clock has jumped, so the next frame measures only the 0.01 s that follow and
  // not the 100 s before.
  engine.resetFrameClock();
  step(1, 0.01);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.01f);
}

}  // namespace
}  // namespace engine_test
