#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Log.h"
#include "tests/platform/ads/SdkWorld.h"

namespace {

using ads::VideoState;

class SdkEventsStressTest : public ads_test::SdkTest {};

// The hand-off under load, for the thread sanitizer: handlers on the SDK's
// thread read the video, log, load the next video and post their work to the
// main thread, while another thread registers handlers, reads the status and
// posts to the main thread too, and the main thread runs frames, shows and
// ends videos. Every posted piece of work runs exactly once, on the main thread.
TEST_F(SdkEventsStressTest, EventsHandOverToTheMainThreadWhileAnotherThreadRegistersAndPosts) {
  constexpr int kVideos = 150;
  ads::SimulatedSdkOptions options;
  options.loadSeconds = 0.0;
  options.videoSeconds = 0.05;
  engine::LogCapture log;
  makeSdk(options);
  const std::thread::id mainThread = std::this_thread::get_id();

  // Written by posted work only, so on the main thread alone.
  int loaded = 0, opened = 0, started = 0, rewarded = 0, closed = 0, fromOtherThread = 0;
  bool offMainThread = true;
  std::atomic<int> posts{0};
  const auto handOver = [&](int& counter) {
    offMainThread = offMainThread && std::this_thread::get_id() != mainThread;
    posts.fetch_add(1);
    world.engine.mainThread().post([&counter] { ++counter; });
  };
  ads::RewardedVideo& v = video();
  v.addLoaded([&] {
    engine::Log::info(v.isLoaded() ? "loaded and ready" : "loaded but not ready");
    handOver(loaded);
  });
  v.addOpening([&] { handOver(opened); });
  v.addStarted([&] { handOver(started); });
  v.addRewarded([&](const ads::Reward&) { handOver(rewarded); });
  v.addClosed([&] {
    handOver(closed);
    v.load(sdk->buildRequest(), "test-unit");
  });

  std::atomic<bool> stop{false};
  std::atomic<int> extraHandlerRuns{0};
  int otherPosts = 0;
  std::thread other([&] {
    while (!stop.load()) {
      if (otherPosts < 50) v.addClosed([&] { extraHandlerRuns.fetch_add(1); });
      (void)v.isLoaded();
      (void)sdk->status();
      ++otherPosts;
      world.engine.mainThread().post([&] { ++fromOtherThread; });
      std::this_thread::yield();
    }
  });

  load();
  int paid = 0;
  for (int i = 0; i < kVideos; ++i) {
    ASSERT_NE(framesUntil([&] { return v.isLoaded(); }, 10), -1);
    v.show();
    if (i % 3 == 0) {
      ASSERT_NE(framesUntil([&] { return sdk->status().state != VideoState::Showing; }, 10), -1);
    } else if (i % 3 == 1) {
      sdk->completeVideo();
    } else {
      sdk->closeVideo();
    }
    if (i % 3 != 2) ++paid;
  }
  ASSERT_NE(framesUntil([&] { return v.isLoaded(); }, 10), -1);
  stop.store(true);
  other.join();
  frames(1);

  EXPECT_TRUE(offMainThread);
  EXPECT_EQ(loaded, kVideos + 1);
  EXPECT_EQ(opened, kVideos);
  EXPECT_EQ(started, kVideos);
  EXPECT_EQ(rewarded, paid);
  EXPECT_EQ(closed, kVideos);
  EXPECT_EQ(loaded + opened + started + rewarded + closed, posts.load());
  EXPECT_EQ(fromOtherThread, otherPosts);
  EXPECT_GT(extraHandlerRuns.load(), 0);
  EXPECT_EQ(sdk->status().ignoredLoads, 0);
  EXPECT_TRUE(log.contains("loaded and ready"));
  EXPECT_FALSE(log.contains("loaded but not ready"));
}

}  // namespace
