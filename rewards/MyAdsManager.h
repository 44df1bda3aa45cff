#pragma once
// The rewarded-video service: one object for the whole run, kept across
// scene loads. It asks the advertising SDK for a video, says whether one is
// ready, shows it, logs the SDK's events, loads the next video after each
// close, and routes each reward: a continue of a lost race (GPC.ShowAdForLive)
// or 100 coins through the scene's coin credit.
//
// The SDK raises its events on its own thread; every handler's work runs on
// the main thread, handed over through the engine's main-thread queue, so the
// service's fields are only ever touched there. A failed load is tried again
// after 2 s, then 4, 8 ... up to 64 s, until one succeeds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/MyAdsManagerState.h"

namespace ads {
class RewardedVideo;
class RewardedVideoSdk;
struct AdRequest;
struct Reward;
}  // namespace ads

class MyAdsManager : public engine::Component, public MyAdsManagerState {
 public:
  static constexpr int kCoinsPerVideo = 100;
  static constexpr double kFirstRetrySeconds = 2.0;
  static constexpr double kLongestRetrySeconds = 64.0;

  // The registered service, or nullptr once none lives.
  static MyAdsManager* Instance();

  ads::RewardedVideo* rewardBasedVideo = nullptr;
  std::string rewardedVideoID;
  bool showAdforliveFromGP = false;

  void RequestRewardBasedVideo(const std::string& rewardedID);
  void RequestRewardBasedVideo();
  ads::AdRequest createAdRequest() const;
  bool IsRewardedVideoAvailable() const;
  void ShowRewardBasedVideo();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(const ads::Reward& reward);

  // Seconds until the next try after a failed load; 0 while none is due.
  double retryDelay() const { return retryDelay_; }

 protected:
  void onCreate() override;

 private:
  ads::RewardedVideoSdk* sdk() const;
  void registerHandlers(ads::RewardedVideo& video);
  engine::Routine retryAfter(double seconds);

  bool handlersRegistered_ = false;
  // Whether the video on show was started for a continue: a reward belongs
  // to the show that earned it, not to whichever button was pressed last.
  bool showingForContinue_ = false;
  double retryDelay_ = 0.0;
};
