#pragma once
// Where the simulated SDK's rewarded video stands, for tests and the
// automation's dump.
#include <string>

namespace ads {

enum class VideoState { Idle, Loading, Loaded, Failed, Showing };

inline const char* videoStateName(VideoState state) {
  switch (state) {
    case VideoState::Idle: return "idle";
    case VideoState::Loading: return "loading";
    case VideoState::Loaded: return "loaded";
    case VideoState::Failed: return "failed";
    case VideoState::Showing: return "showing";
  }
  return "idle";
}

struct SimulatedVideoStatus {
  VideoState state = VideoState::Idle;
  int loads = 0;         // loads started (a video fetched or failed)
  int ignoredLoads = 0;  // loads asked for while a video was loading, ready or showing
  int shows = 0;
  std::string lastFailure;  // the message of the last failed load; empty before the first
  double secondsLeft = 0.0;  // of the showing video
};

}  // namespace ads
