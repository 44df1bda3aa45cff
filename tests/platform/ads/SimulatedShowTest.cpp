#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "tests/platform/ads/SdkWorld.h"

namespace {

using ads::VideoState;
using ads_test::Events;

class SimulatedShowTest : public ads_test::SdkTest {
 protected:
  void SetUp() override {
    makeSdk();
    loadToTheEnd();
    ASSERT_EQ(events.take(), Events{"loaded"});
  }
};

// The countdown runs on unscaled real time: a race slowed to 0.001 still
// pays after 5 s. Every event comes from one thread, the SDK's own.
TEST_F(SimulatedShowTest, AWatchedVideoOpensStartsThenPaysAndClosesWhenItsCountdownEnds) {
  world.engine.time().setTimeScale(0.001f);
  video().show();
  EXPECT_EQ(events.take(), (Events{"opening", "started"}));
  EXPECT_FALSE(video().isLoaded());
  EXPECT_EQ(sdk->status().state, VideoState::Showing);
  EXPECT_EQ(sdk->status().shows, 1);
  ASSERT_NE(standIn(), nullptr);
  EXPECT_EQ(standInText("Title"), ads::StandInVideo::kTitle);
  EXPECT_EQ(standInText("Countdown"), "Reward in 5 s");

  frames(60);
  EXPECT_EQ(standInText("Countdown"), "Reward in 4 s");
  frames(239);
  EXPECT_EQ(standInText("Countdown"), "Reward in 1 s");
  EXPECT_TRUE(events.take().empty());
  frames(1);
  EXPECT_EQ(events.take(), (Events{"rewarded coins 1", "closed"}));
  EXPECT_EQ(standIn(), nullptr);
  EXPECT_EQ(sdk->status().state, VideoState::Idle);

  const std::set<std::thread::id> threads = events.threads();
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(SimulatedShowTest, TheControlsEndTheVideoPaidOrNot) {
  struct Case {
    const char* name;
    void (ads::SimulatedRewardedVideoSdk::*end)();
    Events events;
  };
  const std::vector<Case> cases = {
      {"completed", &ads::SimulatedRewardedVideoSdk::completeVideo, {"rewarded coins 1", "closed"}},
      {"closed early", &ads::SimulatedRewardedVideoSdk::closeVideo, {"closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!video().isLoaded()) loadToTheEnd();
    events.take();
    video().show();
    frames(60);
    events.take();
    (sdk.get()->*c.end)();
    EXPECT_EQ(events.take(), c.events);
    EXPECT_EQ(standIn(), nullptr);
    frames(400);  // the countdown is over: nothing more
    EXPECT_TRUE(events.take().empty());
  }
}

// Nothing showing: show, complete and close change nothing and raise nothing.
TEST_F(SimulatedShowTest, WithoutAVideoToShowTheControlsDoNothing) {
  video().show();
  sdk->completeVideo();
  events.take();
  engine::LogCapture log;
  video().show();
  sdk->completeVideo();
  sdk->closeVideo();
  EXPECT_TRUE(events.take().empty());
  EXPECT_EQ(sdk->status().shows, 1);
  EXPECT_EQ(standIn(), nullptr);
  EXPECT_TRUE(log.contains("no video is showing"));
}

// A handler on the SDK's thread may ask for the next video (the state is idle
// before `closed` is raised) but may not put the stand-in up: that waits on
// the SDK's thread, which is running the handler.
TEST_F(SimulatedShowTest, HandlersOnTheSdkThreadMayLoadButNotShow) {
  video().addClosed([this] { load(); });
  video().addLoaded([this] { video().show(); });
  engine::LogCapture log;
  video().show();
  sdk->closeVideo();
  EXPECT_EQ(sdk->status().state, VideoState::Loading);
  ASSERT_NE(framesUntil([&] { return video().isLoaded(); }, 1000), -1);
  EXPECT_EQ(sdk->status().shows, 1);
  EXPECT_TRUE(log.contains("show belongs to the main thread"));
}

// What a handler hands to the main-thread queue runs in the frame that raised the event.
TEST_F(SimulatedShowTest, WorkHandlersPostRunsInTheSameFrame) {
  long postedIn = -1;
  video().addRewarded([this, &postedIn](const ads::Reward&) {
    world.engine.mainThread().post([this, &postedIn] { postedIn = world.engine.time().frameCount(); });
  });
  video().show();
  const int ended = framesUntil([&] { return sdk->status().state == VideoState::Idle; }, 1000);
  ASSERT_NE(ended, -1);
  EXPECT_EQ(postedIn, world.engine.time().frameCount());
}

TEST_F(SimulatedShowTest, TheDumpSaysWhereTheVideoStands) {
  nlohmann::json ready;
  sdk->describe(ready);
  EXPECT_EQ(ready, (nlohmann::json{
                       {"state", "loaded"}, {"loads", 1}, {"ignoredLoads", 0}, {"shows", 0}, {"lastFailure", ""}}));
  video().show();
  frames(120);
  nlohmann::json showing;
  sdk->describe(showing);
  EXPECT_EQ(showing["state"], "showing");
  EXPECT_EQ(showing["shows"], 1);
  EXPECT_NEAR(showing["secondsLeft"].get<double>(), 3.0, 1e-6);
}

}  // namespace
