/*
 * Resets the time scale and starts the rewarded videos: the SDK is initialised first, then the
 * service loads the unit held in admobRewardedVideo, which has to be filled in before onCreate
 * runs.
 */
#include "rewards/adInitialize.h"

#include "platform/ads/RewardedVideoSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "rewards/MyAdsManager.h"
#include "state/Settings.h"

void adInitialize::onCreate() {
  // Ahead of the early return, so scenes created after the first request get it too.
  engine().time().setTimeScale(1.f);
  if (!initializeOnce) return;
  MyAdsManager* service = MyAdsManager::Instance();
  ads::RewardedVideoSdk* sdk = engine().services().find<ads::RewardedVideoSdk>();
  // The once-only mark stays until the first request is really made.
  if (!service || !sdk) {
    engine::Log::error(service ? "rewarded video: no advertising SDK in this run"
                               : "rewarded video: no rewarded-video service registered before the initialiser");
    return;
  }
  initializeOnce = false;
  sdk->initialize(engine().service<Settings>().adApplicationId);
  service->RequestRewardBasedVideo(admobRewardedVideo);
}
