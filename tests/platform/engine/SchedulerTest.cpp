/*
 * Named calls, delayed or repeating, are made through a component and checked for when they fire,
 * in what order, and what cancels them. Each test registers its calls, steps frames, and compares
 * frame numbers, a log of names or simple flags. A call refers to locals of its test, so those
 * have to live as long as it can fire.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/EngineFixture.h"

namespace engine_test {
namespace {

using ::testing::ElementsAre;

class SchedulerTest : public EngineTest {
 protected:
  Recorder& caller = makeObject("Caller").addComponent<Recorder>(log);
  std::vector<long> firedInFrames;

  std::function<void()> noteFrame() {
    // The frame count is read when the call fires, not when this function is made.
    return [this] { firedInFrames.push_back(engine.time().frameCount()); };
  }
};

TEST_F(SchedulerTest, ADelayCountsGameTimeSoTheTimeScaleStretchesIt) {
  struct DelayCase {
    const char* what;
    float delay;
    float timeScale;
    int expectedFrame;  // at 60 frames a second; -1: not within 20 s
  };
  // The expected frame is delay / time scale * 60: one second at half speed gives 120. At a
  // thousandth it would be frame 60000, far beyond the 1200 stepped. Even no delay waits for the
  // next frame.
  const std::vector<DelayCase> cases = {
      {"no delay", 0.f, 1.f, 1},
      {"half a second", 0.5f, 1.f, 30},
      {"one second", 1.f, 1.f, 60},
      {"four seconds", 4.f, 1.f, 240},
      {"one second at half speed", 1.f, 0.5f, 120},
      {"a quarter second at a quarter speed", 0.25f, 0.25f, 60},
      {"one second at a thousandth", 1.f, 0.001f, -1},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine.time().setTimeScale(c.timeScale);
    bool fired = false;
    const long before = engine.time().frameCount();
    caller.invoke("Loading", c.delay, [&] { fired = true; });
    const int frames = framesUntil([&] { return fired; }, 1200);
    EXPECT_EQ(frames, c.expectedFrame) << "started after frame " << before;
    // Drops the call that did not fire, which refers to this pass's flag.
    caller.cancelAllInvokes();
  }
}

TEST_F(SchedulerTest, ARepeatingCallFiresEveryIntervalUntilCancelled) {
  caller.invokeRepeating("Refresh", 0.5f, 0.25f, noteFrame());
  step(80);
  // The delay of 0.5 s ends at frame 30 and each 0.25 s adds 15. The next would be 90, past the 80
  // stepped.
  EXPECT_THAT(firedInFrames, ElementsAre(30, 45, 60, 75));
  EXPECT_TRUE(caller.isInvoking("Refresh"));

  caller.cancelInvoke("Refresh");
  EXPECT_FALSE(caller.isInvoking("Refresh"));
  step(60);
  EXPECT_EQ(firedInFrames.size(), 4u);
}

TEST_F(SchedulerTest, ARepeatingCallCanCancelItselfFromInsideItsCall) {
  int calls = 0;
  caller.invokeRepeating("Blink", 0.f, 0.1f, [&] {
    if (++calls == 3) caller.cancelInvoke("Blink");
  });
  // One second has room for about ten calls at this interval, so stopping at three is due to the
  // cancel.
  step(60);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, CancellingOneNameLeavesTheOthers) {
  EventLog fired;
  caller.invoke("ShowStars", 0.1f, [&] { fired.push_back("ShowStars"); });
  caller.invoke("CallHome", 0.1f, [&] { fired.push_back("CallHome"); });
  caller.invoke("CallHome", 0.2f, [&] { fired.push_back("CallHome again"); });
  // One cancel removes both calls of that name, whatever their delays.
  caller.cancelInvoke("CallHome");
  EXPECT_TRUE(caller.isInvoking("ShowStars"));
  EXPECT_FALSE(caller.isInvoking("CallHome"));
  step(20);
  EXPECT_THAT(fired, ElementsAre("ShowStars"));
}

TEST_F(SchedulerTest, DueCallsFireInDueOrderAndTiesInTheOrderTheyWereMade) {
  EventLog fired;
  caller.invoke("Second", 0.2f, [&] { fired.push_back("second"); });
  caller.invoke("First", 0.1f, [&] { fired.push_back("first"); });
  caller.invoke("Tie", 0.2f, [&] { fired.push_back("tie"); });
  // A single frame of 0.25 s makes all three due together, so their order comes from the scheduler
  // and not from the frames.
  step(1, 0.25);
  EXPECT_THAT(fired, ElementsAre("first", "second", "tie"));
}

TEST_F(SchedulerTest, CallsDieWithTheirObjectButSurviveDisablingTheComponent) {
  auto& doomedObject = makeObject("Doomed");
  auto& doomed = doomedObject.addComponent<Recorder>(log);
  bool doomedFired = false, disabledFired = false;
  doomed.invoke("Late", 0.5f, [&] { doomedFired = true; });
  caller.invoke("Late", 0.5f, [&] { disabledFired = true; });
  // Only the component is disabled here; the object stays active and the call still fires.
  caller.setEnabled(false);

  engine.destroy(doomedObject);
  step(60);

  EXPECT_FALSE(doomedFired);
  EXPECT_TRUE(disabledFired);
}

TEST_F(SchedulerTest, ACallMadeWhileFiringWaitsForTheNextFrameEvenWithoutDelay) {
  caller.invoke("First", 0.f, [&] {
    noteFrame()();
    // Although its delay is zero, this call lands in frame 2, so calls that keep scheduling each
    // other cannot trap a frame in an endless loop.
    caller.invoke("Second", 0.f, noteFrame());
  });
  step(3);
  EXPECT_THAT(firedInFrames, ElementsAre(1, 2));
}

}  // namespace
}  // namespace engine_test
