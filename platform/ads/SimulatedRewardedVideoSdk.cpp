/*
 * Puts the simulated video behind the SDK interface and guards its one initialisation. Options are
 * mended before the video copies them, so its timers and draws work only with values in range.
 */
#include "platform/ads/SimulatedRewardedVideoSdk.h"

#include "platform/engine/Log.h"

namespace ads {

SimulatedRewardedVideoSdk::SimulatedRewardedVideoSdk(engine::Engine& engine, const SimulatedSdkOptions& options)
    : video_(engine, options.sanitized()) {}

void SimulatedRewardedVideoSdk::initialize(const std::string& applicationId) {
  if (initialised_) {
    engine::Log::warning("rewarded video: the SDK is initialised once per run; a second initialisation is ignored");
    return;
  }
  // Returns before the flag is set, so a later call with a real identifier still succeeds.
  if (applicationId.empty()) {
    engine::Log::error("rewarded video: the SDK needs the advertiser's application identifier (a setting)");
    return;
  }
  initialised_ = true;
  video_.markInitialised();
}

void SimulatedRewardedVideoSdk::describe(nlohmann::json& entry) const {
  // One snapshot taken under the video's lock, so the reported fields belong to the same moment.
  const SimulatedVideoStatus s = video_.status();
  entry["state"] = videoStateName(s.state);
  entry["loads"] = s.loads;
  entry["ignoredLoads"] = s.ignoredLoads;
  entry["shows"] = s.shows;
  entry["lastFailure"] = s.lastFailure;
  if (s.state == VideoState::Showing) entry["secondsLeft"] = s.secondsLeft;
}

}  // namespace ads
