#pragma once
// The rewarded-video SDK on Android: this interface laid over the ad
// network's own Android SDK. A small Java bridge in the Android project
// wraps the network's rewarded-video object (loading and showing on the UI
// thread, as the network asks) and passes each of its six callbacks to the
// native side, which raises the matching event on the calling thread: the
// network's, never the game's main thread, as the interface warns.
//
// Declaration only. The body belongs to the Android build, beside the
// network's library and the Java bridge; desktop builds have neither and use
// SimulatedRewardedVideoSdk. The declaration itself is kept free of JNI types
// so it compiles, and is checked, on every machine.
#include <memory>
#include <string>

#include "platform/ads/RewardedVideo.h"
#include "platform/ads/RewardedVideoSdk.h"

namespace ads {

// The network has one shared rewarded-video object, so the adapter is both.
class AndroidRewardedVideoSdk : public RewardedVideoSdk, public RewardedVideo {
 public:
  // Finds the Java bridge through SDL's activity and registers as its listener.
  AndroidRewardedVideoSdk();
  // Unregisters from the bridge first: no event is raised once destruction begins.
  ~AndroidRewardedVideoSdk() override;
  AndroidRewardedVideoSdk(const AndroidRewardedVideoSdk&) = delete;
  AndroidRewardedVideoSdk& operator=(const AndroidRewardedVideoSdk&) = delete;

  void initialize(const std::string& applicationId) override;
  RewardedVideo& rewardedVideo() override { return *this; }

  void load(const AdRequest& request, const std::string& unitId) override;
  bool isLoaded() const override;
  void show() override;

 private:
  // Global references to the bridge and its method ids; its native callbacks
  // raise the events, hence the friendship.
  struct JavaBridge;
  friend struct JavaBridge;
  std::unique_ptr<JavaBridge> bridge_;
};

}  // namespace ads
