#pragma once
// The built-in rewarded-video SDK of desktop runs and tests: no network, no
// advert, a stand-in video on screen (see SimulatedRewardedVideo for its
// timing and threads). The app builds it after the engine, provides it
// (engine.services().provide<ads::RewardedVideoSdk>(sdk)) and destroys it
// before the engine; the controls below let automation and tests finish,
// cut short or fail what the player would otherwise wait for.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/RewardedVideoSdk.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/ads/SimulatedSdkOptions.h"
#include "platform/ads/SimulatedVideoStatus.h"
#include "platform/engine/Engine.h"

namespace ads {

class SimulatedRewardedVideoSdk : public RewardedVideoSdk {
 public:
  // Options out of range are mended (SimulatedSdkOptions::sanitized).
  explicit SimulatedRewardedVideoSdk(engine::Engine& engine, const SimulatedSdkOptions& options = {});

  // Without an identifier, or a second time, it logs and changes nothing:
  // loads before a real initialisation fail.
  void initialize(const std::string& applicationId) override;
  RewardedVideo& rewardedVideo() override { return video_; }

  // The showing video ends now: rewarded, then closed.
  void completeVideo() { video_.completeVideo(); }
  // The showing video is closed early: closed, no reward.
  void closeVideo() { video_.closeVideo(); }
  // The next load to end, the one under way if any, fails with a message.
  void failNextLoad() { video_.failNextLoad(); }

  SimulatedVideoStatus status() const { return video_.status(); }
  // "state" (idle, loading, loaded, failed, showing), "loads", "ignoredLoads",
  // "shows", "lastFailure", and "secondsLeft" while a video shows.
  void describe(nlohmann::json& entry) const;

 private:
  SimulatedRewardedVideo video_;
  bool initialised_ = false;
};

}  // namespace ads
