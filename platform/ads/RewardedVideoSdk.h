#pragma once
// The advertising SDK as the game uses it: rewarded videos only. The app
// provides one to the engine (engine().services().find<ads::RewardedVideoSdk>()):
// the built-in simulated SDK on desktop and in tests, the ad network's own on
// Android (AndroidRewardedVideoSdk).
#include <string>

#include "platform/ads/RewardedVideo.h"

namespace ads {

class RewardedVideoSdk {
 public:
  virtual ~RewardedVideoSdk() = default;

  // Once per run, before the first load, with the advertiser's application identifier.
  virtual void initialize(const std::string& applicationId) = 0;
  // The same object on every call.
  virtual RewardedVideo& rewardedVideo() = 0;
  // An empty request: no keywords, no targeting.
  AdRequest buildRequest() const { return {}; }
};

}  // namespace ads
