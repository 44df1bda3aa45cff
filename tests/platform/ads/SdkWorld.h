#pragma once
// The simulated SDK over a UI world (an engine on a manual clock at 60 frames
// a second, input and the UI system, as the app wires them), with every event
// of its video written down along with the thread that raised it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedRewardedVideoSdk.h"
#include "platform/ads/StandInVideo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiWorld.h"

namespace ads_test {

// Events as "loaded", "failed: <message>", "opening", "started",
// "rewarded <type> <amount>", "closed". Written on the SDK's thread.
class EventLog {
 public:
  void attach(ads::RewardedVideo& video) {
    video.addLoaded([this] { record("loaded"); });
    video.addFailedToLoad([this](const std::string& message) { record("failed: " + message); });
    video.addOpening([this] { record("opening"); });
    video.addStarted([this] { record("started"); });
    video.addRewarded([this](const ads::Reward& reward) {
      std::ostringstream line;
      line << "rewarded " << reward.type << " " << reward.amount;
      record(line.str());
    });
    video.addClosed([this] { record("closed"); });
  }
  // The events since the last call.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(events_);
    return taken;
  }
  std::set<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  void record(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.insert(std::this_thread::get_id());
  }

  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::set<std::thread::id> threads_;
};

using Events = std::vector<std::string>;

class SdkTest : public ::testing::Test {
 protected:
  static constexpr int kFramesPerSecond = 60;

  // A new SDK (the old one goes first), initialised unless told otherwise,
  // its events logged.
  void makeSdk(const ads::SimulatedSdkOptions& options = {}, bool initialise = true) {
    sdk.reset();
    sdk = std::make_unique<ads::SimulatedRewardedVideoSdk>(world.engine, options);
    if (initialise) sdk->initialize("test-application");
    events.attach(sdk->rewardedVideo());
  }
  ads::RewardedVideo& video() { return sdk->rewardedVideo(); }
  void load() { video().load(sdk->buildRequest(), "test-unit"); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.frame();
  }
  // Steps frames until `done` holds (checked after each); the number of
  // frames it took, or -1 when it still does not hold after `limit`.
  int framesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.frame();
      if (done()) return frame;
    }
    return -1;
  }
  // Loads and steps until the load has ended.
  void loadToTheEnd() {
    load();
    ASSERT_NE(framesUntil([&] { return sdk->status().state != ads::VideoState::Loading; }, 100000), -1);
  }

  engine::SceneObject* standIn() const { return world.engine.find(ads::StandInVideo::kObjectName); }
  std::string standInText(const std::string& child) const {
    engine::SceneObject* root = standIn();
    engine::SceneObject* object = root ? root->findChild(child) : nullptr;
    ui::Text* text = object ? object->getComponent<ui::Text>() : nullptr;
    return text ? text->text() : "";
  }

  // Declared so that the SDK goes first, then the log its handlers write to, then the engine.
  testing_support::UiWorld world;
  EventLog events;
  std::unique_ptr<ads::SimulatedRewardedVideoSdk> sdk;
};

}  // namespace ads_test
