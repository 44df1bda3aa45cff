// The reward's hand-off under a storm of SDK events: another thread raises
// rewarded and closed events as fast as it can while the main thread runs
// frames, reads the service and shows videos. Every completed video is
// routed exactly once, on the main thread; under the thread sanitizer any
// field touched from both threads shows up as a race.
#include <atomic>
#include <thread>

#include "tests/rewards/RewardsWorld.h"

namespace {

class StormVideo : public FakeVideo {
 public:
  void storm(int videos) {
    for (int i = 0; i < videos; ++i) {
      raiseLoaded();
      raiseRewarded({"coins", 1.0});
      raiseClosed();
    }
  }
};

class StormAdvertising : public ads::RewardedVideoSdk {
 public:
  void initialize(const std::string&) override {}
  ads::RewardedVideo& rewardedVideo() override { return video; }
  StormVideo video;
};

TEST(RewardHandOff, EveryRewardIsRoutedOnceWhateverTheThreadsDo) {
  resetClassWideState();
  StormAdvertising sdk;
  engine::ManualClock clock;
  {
    engine::Engine engine(clock, 1);
    engine.services().provide<ads::RewardedVideoSdk>(sdk);
    engine.registerScene(0, "storm", [](engine::Scene& scene) {
      scene.createObject("MyAdsManager").addComponent<MyAdsManager>();
      scene.createObject("adInitialize").addComponent<adInitialize>().admobRewardedVideo = "unit";
      scene.createObject("CoinsIncrementalScript").addComponent<CoinsIncrementalScript>();
    });
    engine.loadSceneNow(0);
    constexpr int kVideos = 2000;
    std::atomic<bool> done{false};
    std::thread storm([&] {
      sdk.video.storm(kVideos);
      done = true;
    });
    while (!done) {
      clock.advance(1.0 / 60.0);
      engine.frame();
      MyAdsManager::Instance()->IsRewardedVideoAvailable();
    }
    storm.join();
    for (int frame = 0; frame < 3; ++frame) {
      clock.advance(1.0 / 60.0);
      engine.frame();
    }
    EXPECT_EQ(engine.prefs().getInt("TotalXp", 0), kVideos * MyAdsManager::kCoinsPerVideo);
    EXPECT_EQ(sdk.video.loads, kVideos + 1) << "the first request and one after each close";
  }
  resetClassWideState();
}

}  // namespace
