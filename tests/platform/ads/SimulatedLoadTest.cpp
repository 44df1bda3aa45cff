#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/engine/Log.h"
#include "tests/platform/ads/SdkWorld.h"

namespace {

using ads::SimulatedRewardedVideo;
using ads::SimulatedSdkOptions;
using ads::VideoState;
using ads_test::Events;

class SimulatedLoadTest : public ads_test::SdkTest {};

// 1.5 s at 60 frames a second is 90 frames of the engine's real time, however
// slow the game runs; asking again while loading neither restarts the fetch
// nor starts a second one, and neither does asking while a video is ready.
TEST_F(SimulatedLoadTest, ALoadEndsAfterItsDelayOfRealTimeAndFurtherLoadsAreIgnoredMeanwhile) {
  engine::LogCapture log;
  makeSdk();
  world.engine.time().setTimeScale(0.001f);
  load();
  EXPECT_EQ(sdk->status().state, VideoState::Loading);
  frames(45);
  load();
  EXPECT_EQ(framesUntil([&] { return video().isLoaded(); }, 1000), 45);
  EXPECT_EQ(events.take(), Events{"loaded"});

  load();
  frames(200);
  EXPECT_TRUE(video().isLoaded());
  EXPECT_TRUE(events.take().empty());
  const ads::SimulatedVideoStatus status = sdk->status();
  EXPECT_EQ(status.state, VideoState::Loaded);
  EXPECT_EQ(status.loads, 1);
  EXPECT_EQ(status.ignoredLoads, 2);
  EXPECT_TRUE(log.contains("a load while the video is loading is ignored"));
}

TEST_F(SimulatedLoadTest, LoadsFailByForceByRateAndBeforeInitialisation) {
  struct Case {
    const char* name;
    SimulatedSdkOptions options;
    bool initialise;
    std::function<void(ads::SimulatedRewardedVideoSdk&)> before;  // ahead of the load
    std::function<void(ads::SimulatedRewardedVideoSdk&)> during;  // a frame into it
    std::string message;
  };
  const auto none = [](ads::SimulatedRewardedVideoSdk&) {};
  const auto forceFailure = [](ads::SimulatedRewardedVideoSdk& s) { s.failNextLoad(); };
  SimulatedSdkOptions alwaysFails;
  alwaysFails.failureRate = 1.0;
  const std::vector<Case> cases = {
      {"every load fails", alwaysFails, true, none, none, SimulatedRewardedVideo::kNoFillMessage},
      {"forced before the load", {}, true, forceFailure, none, SimulatedRewardedVideo::kForcedFailureMessage},
      {"forced while loading", {}, true, none, forceFailure, SimulatedRewardedVideo::kForcedFailureMessage},
      {"never initialised", {}, false, none, none, SimulatedRewardedVideo::kNotInitialisedMessage},
      {"initialised without an identifier", {}, false,
       [](ads::SimulatedRewardedVideoSdk& s) { s.initialize(""); }, none,
       SimulatedRewardedVideo::kNotInitialisedMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    makeSdk(c.options, c.initialise);
    c.before(*sdk);
    load();
    frames(1);
    c.during(*sdk);
    frames(89);
    EXPECT_FALSE(video().isLoaded());
    EXPECT_EQ(events.take(), Events{"failed: " + c.message});
    EXPECT_EQ(sdk->status().state, VideoState::Failed);
    EXPECT_EQ(sdk->status().lastFailure, c.message);
  }
}

// After a failure the video can be asked for again at once (from the failed
// handler too, as a retry would); a forced failure is spent on one load.
TEST_F(SimulatedLoadTest, AForcedFailureIsSpentOnOneLoadAndAFailedVideoLoadsAgain) {
  makeSdk();
  sdk->failNextLoad();
  loadToTheEnd();
  EXPECT_EQ(events.take(), Events{std::string("failed: ") + SimulatedRewardedVideo::kForcedFailureMessage});
  loadToTheEnd();
  EXPECT_EQ(events.take(), Events{"loaded"});
  EXPECT_EQ(sdk->status().loads, 2);
  EXPECT_EQ(sdk->status().lastFailure, SimulatedRewardedVideo::kForcedFailureMessage);
}

// Which loads fail depends on the seed and on nothing else, forced failures included.
TEST_F(SimulatedLoadTest, TheSameSeedFailsTheSameLoads) {
  SimulatedSdkOptions options;
  options.failureRate = 0.5;
  options.seed = 7;
  options.loadSeconds = 0.1;
  const auto outcomes = [&](bool forceTheThird) {
    makeSdk(options);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      if (forceTheThird && i == 2) sdk->failNextLoad();
      loadToTheEnd();
      const bool loaded = video().isLoaded();
      pattern += loaded ? 'L' : 'F';
      if (loaded) {
        video().show();
        sdk->completeVideo();
      }
    }
    return pattern;
  };
  const std::string first = outcomes(false);
  EXPECT_EQ(outcomes(false), first);
  std::string forced = first;
  forced[2] = 'F';
  EXPECT_EQ(outcomes(true), forced);
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('F'), std::string::npos);
}

// The options come from a file the player can edit.
TEST(SimulatedSdkOptionsTest, OutOfRangeValuesAreMended) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double loadSeconds, failureRate, videoSeconds;
    double wantLoad, wantRate, wantVideo;
  };
  const std::vector<Case> cases = {
      {0.0, 0.25, 0.0, 0.0, 0.25, 0.0},
      {-1.0, -0.5, -3.0, 1.5, 0.0, 5.0},
      {nan, nan, nan, 1.5, 0.0, 5.0},
      {inf, 2.0, inf, 1.5, 1.0, 5.0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    SimulatedSdkOptions options;
    options.loadSeconds = cases[i].loadSeconds;
    options.failureRate = cases[i].failureRate;
    options.videoSeconds = cases[i].videoSeconds;
    const SimulatedSdkOptions mended = options.sanitized();
    EXPECT_EQ(mended.loadSeconds, cases[i].wantLoad);
    EXPECT_EQ(mended.failureRate, cases[i].wantRate);
    EXPECT_EQ(mended.videoSeconds, cases[i].wantVideo);
  }
}

}  // namespace
