/*
 * Coroutines started on a component are stepped frame by frame here to pin down when they resume
 * and what ends them. The small routines report progress through references to the test's own
 * locals, which the test compares after stepping. They run on a recorder that sits on a child
 * object, so either that object or its parent can be switched off underneath them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

// A kind other than the two timed ones falls through to a wait for the next frame. The routine
// keeps a reference to resumed, so the flag has to outlive it.
engine::Routine waitOnce(engine::WaitKind kind, double seconds, bool& resumed) {
  if (kind == engine::WaitKind::RealSeconds)
    co_await engine::WaitReal{seconds};
  else if (kind == engine::WaitKind::GameSeconds)
    co_await engine::WaitGame{seconds};
  else
    co_await engine::NextFrame{};
  resumed = true;
}

engine::Routine countFrames(int& frames) {
  for (;;) {
    co_await engine::NextFrame{};
    ++frames;
  }
}

engine::Routine countRealTicks(int& ticks) {
  for (;;) {
    // Five milliseconds is shorter than a frame at 60 a second (about 16.7 ms), so each wait has
    // run out by the next frame.
    co_await engine::WaitReal{0.005};
    ++ticks;
  }
}

class RoutineTest : public EngineTest {
 protected:
  // The declaration order matters: holder needs parent, and owner needs holder.
  engine::SceneObject& parent = makeObject("Panel");
  engine::SceneObject& holder = makeObject("Counter", &parent);
  Recorder& owner = holder.addComponent<Recorder>(log);
};

TEST_F(RoutineTest, AWaitingRoutineResumesInTheFirstFrameAfterItsWait) {
  struct WaitCase {
    const char* what;
    engine::WaitKind kind;
    double seconds;
    float timeScale;
    int expectedFrame;  // at 60 frames a second; -1: not within 20 s
  };
  using engine::WaitKind;
  const std::vector<WaitCase> cases = {
      {"next frame", WaitKind::NextFrame, 0.0, 1.f, 1},
      {"a short real wait", WaitKind::RealSeconds, 0.005, 1.f, 1},
      {"one real second", WaitKind::RealSeconds, 1.0, 1.f, 60},
      {"one real second at a thousandth", WaitKind::RealSeconds, 1.0, 0.001f, 60},
      {"half a game second at half speed", WaitKind::GameSeconds, 0.5, 0.5f, 60},
      {"one game second at a thousandth", WaitKind::GameSeconds, 1.0, 0.001f, -1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.time().setTimeScale(c.timeScale);
    bool resumed = false;
    owner.startRoutine(waitOnce(c.kind, c.seconds, resumed));
    EXPECT_FALSE(resumed);
    // The limit of 1200 frames is 20 s. Half a game second at half speed takes 0.5 / 0.5 = 1 real
    // second, frame 60, while one game second at a thousandth would take 1000 s.
    EXPECT_EQ(framesUntil([&] { return resumed; }, 1200), c.expectedFrame);
    // The last case is still waiting here and refers to this pass's flag, so it is stopped before
    // the flag goes.
    owner.stopAllRoutines();
  }
}

TEST_F(RoutineTest, ARoutineOnShortRealWaitsRunsOncePerFrameWhateverTheTimeScale) {
  engine.time().setTimeScale(0.001f);
  int ticks = 0;
  owner.startRoutine(countRealTicks(ticks));
  step(10);
  EXPECT_EQ(ticks, 10);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsSwitchedOffOrTheirComponentDestroyed) {
  struct EndCase {
    const char* what;
    std::function<void()> end;
    int framesAfterwards;  // frames it still runs in
  };
  const std::vector<EndCase> cases = {
      {"object switched off", [&] { holder.setActive(false); }, 0},
      {"parent switched off", [&] { parent.setActive(false); }, 0},
      {"object switched off and on again",
       [&] {
         holder.setActive(false);
         holder.setActive(true);
       },
       0},
      // Last, as it takes the owner away. Destruction comes at the end of the
      // frame, after the routine stage.
      {"component destroyed", [&] { engine.destroy(owner); }, 1},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    int frames = 0;
    owner.startRoutine(countFrames(frames));
    step(2);
    ASSERT_EQ(frames, 2);
    c.end();
    // Both are switched on again so that a routine that was merely paused would give itself away
    // by counting on, and so that the next case starts active.
    parent.setActive(true);
    holder.setActive(true);
    step(3);
    EXPECT_EQ(frames, 2 + c.framesAfterwards);
  }
}

engine::Routine switchOwnObjectOff(engine::SceneObject& object, EventLog& log) {
  co_await engine::NextFrame{};
  object.setActive(false);
  log.push_back("ran on to its next wait");
  co_await engine::NextFrame{};
  log.push_back("resumed after its object was switched off");
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffRunsOnToItsNextWaitAndThenEnds) {
  EventLog steps;
  owner.startRoutine(switchOwnObjectOff(holder, steps));
  step();
  // Without this, a routine that only slept while its object was off would look the same as one
  // that ended.
  holder.setActive(true);
  step(3);
  EXPECT_THAT(steps, ElementsAre("ran on to its next wait"));
}

}  // namespace
}  // namespace engine_test
