/*
 * Runs rewarded videos as a cycle: a request loads one, a show plays it, and the close handler
 * requests the next, while a failed load leads to another request after a wait. SDK events enter
 * through the lambdas of registerHandlers, which post to the main thread and call the matching
 * Handle method there. The choice of a continue passes from showAdforliveFromGP to
 * showingForContinue_ when a video is shown, and the reward uses it up.
 */
#include "rewards/MyAdsManager.h"

#include <algorithm>
#include <sstream>

#include "platform/ads/RewardedVideoSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Weak.h"
#include "rewards/CoinsIncrementalScript.h"
#include "state/GPCState.h"

MyAdsManager* MyAdsManager::Instance() { return static_cast<MyAdsManager*>(instance.get()); }

void MyAdsManager::onCreate() {
  if (!Instance()) {
    instance.reset(this);
    engine().keepAcrossLoads(object());
  } else if (Instance() != this) {
    // A second copy removes its own object and leaves the first one's handlers, loaded video and
    // retry delay alone.
    engine().destroy(object());
  }
}

ads::RewardedVideoSdk* MyAdsManager::sdk() const { return engine().services().find<ads::RewardedVideoSdk>(); }

void MyAdsManager::RequestRewardBasedVideo(const std::string& rewardedID) {
  // Stored before the SDK is looked up, since retries, closes and the overload without arguments
  // ask for this ID again.
  rewardedVideoID = rewardedID;
  ads::RewardedVideoSdk* advertising = sdk();
  if (!advertising) {
    engine::Log::error("rewarded video: no advertising SDK in this run");
    return;
  }
  rewardBasedVideo = &advertising->rewardedVideo();
  // Requests repeat after closes and failures; adding the handlers each time would pay one reward
  // several times over.
  if (!handlersRegistered_) registerHandlers(*rewardBasedVideo);
  rewardBasedVideo->load(createAdRequest(), rewardedID);
}

void MyAdsManager::RequestRewardBasedVideo() { RequestRewardBasedVideo(rewardedVideoID); }

ads::AdRequest MyAdsManager::createAdRequest() const { return ads::AdRequest{}; }

bool MyAdsManager::IsRewardedVideoAvailable() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void MyAdsManager::ShowRewardBasedVideo() {
  engine::Log::info("we are here");
  // Read and cleared before the readiness test, so a continue press with no video ready cannot
  // turn a later coins video into a continue.
  const bool forContinue = std::exchange(showAdforliveFromGP, false);
  if (!IsRewardedVideoAvailable()) return;
  showingForContinue_ = forContinue;
  rewardBasedVideo->show();
}

// Each event crosses to the main thread before anything else happens; the
// handle notices a service that is gone by the time the queue is drained.
void MyAdsManager::registerHandlers(ads::RewardedVideo& video) {
  handlersRegistered_ = true;
  engine::MainThreadQueue& mainThread = engine().mainThread();
  const engine::Weak<MyAdsManager> self(this);
  // Wraps a piece of work as an SDK handler. The event's arguments are captured by value because
  // the work runs later, when the SDK's references may no longer hold.
  auto onMain = [&mainThread, self](auto work) {
    return [&mainThread, self, work](const auto&... args) {
      mainThread.post([self, work, args...] {
        if (MyAdsManager* service = self.get()) work(*service, args...);
      });
    };
  };
  video.addLoaded(onMain([](MyAdsManager& s) { s.HandleRewardBasedVideoLoaded(); }));
  video.addFailedToLoad(
      onMain([](MyAdsManager& s, const std::string& message) { s.HandleRewardBasedVideoFailedToLoad(message); }));
  video.addOpening(onMain([](MyAdsManager& s) { s.HandleRewardBasedVideoOpened(); }));
  video.addStarted(onMain([](MyAdsManager& s) { s.HandleRewardBasedVideoStarted(); }));
  video.addRewarded(onMain([](MyAdsManager& s, const ads::Reward& reward) { s.HandleRewardBasedVideoRewarded(reward); }));
  video.addClosed(onMain([](MyAdsManager& s) { s.HandleRewardBasedVideoClosed(); }));
}

void MyAdsManager::HandleRewardBasedVideoLoaded() {
  engine::Log::info("HandleRewardBasedVideoLoaded event received.");
  // The next failure starts again from the shortest wait.
  retryDelay_ = 0.0;
}

// Once the wait has reached 64 s, doubling gives 128 and min cuts it back to 64.
void MyAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine::Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  // One failure must not leave videos unavailable for the rest of the run.
  retryDelay_ = retryDelay_ == 0.0 ? kFirstRetrySeconds : std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
  startRoutine(retryAfter(retryDelay_));
}

engine::Routine MyAdsManager::retryAfter(double seconds) {
  co_await engine::WaitReal{seconds};
  RequestRewardBasedVideo(rewardedVideoID);
}

void MyAdsManager::HandleRewardBasedVideoOpened() { engine::Log::info("HandleRewardBasedVideoOpened event received"); }

void MyAdsManager::HandleRewardBasedVideoStarted() {
  engine::Log::info("HandleRewardBasedVideoStarted event received");
}

void MyAdsManager::HandleRewardBasedVideoClosed() {
  engine::Log::info("HandleRewardBasedVideoClosed event received");
  // A video closed without a reward must not leave its continue mark to the next one.
  showingForContinue_ = false;
  RequestRewardBasedVideo(rewardedVideoID);
}

void MyAdsManager::HandleRewardBasedVideoRewarded(const ads::Reward& reward) {
  // The SDK's amount is only logged; the credit is the fixed kCoinsPerVideo.
  std::ostringstream amount;
  amount << reward.amount;
  engine::Log::info("HandleRewardBasedVideoRewarded event received for " + amount.str() + " " + reward.type);
  if (showingForContinue_) {
    // The return below keeps a continue from paying coins as well.
    GPCState::ShowAdForLive = true;
    showingForContinue_ = false;
    return;
  }
  if (CoinsIncrementalScript* credit = CoinsIncrementalScript::Instance())
    credit->IncreaseCoinsByAmount(kCoinsPerVideo);
  else
    engine::Log::warning("rewarded video: no coin credit in this scene, the coins are not credited");
}
