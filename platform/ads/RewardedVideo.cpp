/*
 * Keeps one handler list per event and runs the lists for the SDK implementations that derive from
 * it. The add methods and raise share one mutex, held only while a list is changed or copied and
 * never while a handler runs.
 */
#include "platform/ads/RewardedVideo.h"

namespace ads {

// A handler added during a raise is first called at the next one. Arguments go by reference, so
// they must outlive the walk.
template <typename H, typename... Args>
void RewardedVideo::raise(const std::vector<H>& handlers, const Args&... args) {
  // A copy, so a handler may register another without deadlocking or
  // invalidating the walk.
  std::vector<H> copy;
  {
    std::lock_guard<std::mutex> lock(handlersMutex_);
    copy = handlers;
  }
  for (const H& handler : copy) handler(args...);
}

// Each use defines one add method, so locking stays identical for the six lists.
#define GD_ADS_EVENT(Name, list, Type)                    \
  void RewardedVideo::add##Name(Type handler) {          \
    std::lock_guard<std::mutex> lock(handlersMutex_);    \
    list.push_back(std::move(handler));                  \
  }
GD_ADS_EVENT(Loaded, loaded_, Handler)
GD_ADS_EVENT(FailedToLoad, failedToLoad_, FailHandler)
GD_ADS_EVENT(Opening, opening_, Handler)
GD_ADS_EVENT(Started, started_, Handler)
GD_ADS_EVENT(Rewarded, rewarded_, RewardHandler)
GD_ADS_EVENT(Closed, closed_, Handler)
#undef GD_ADS_EVENT

void RewardedVideo::raiseLoaded() { raise(loaded_); }
void RewardedVideo::raiseFailedToLoad(const std::string& message) { raise(failedToLoad_, message); }
void RewardedVideo::raiseOpening() { raise(opening_); }
void RewardedVideo::raiseStarted() { raise(started_); }
void RewardedVideo::raiseRewarded(const Reward& reward) { raise(rewarded_, reward); }
void RewardedVideo::raiseClosed() { raise(closed_); }

}  // namespace ads
