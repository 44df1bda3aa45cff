#pragma once
// The level's best run driving along as a see-through car. Each frame it
// takes the run's pose at the race's present moment, on the race seconds the
// run's poses count (the scene's fixed steps), at the point between the last
// two steps where the bodies are drawn, so a ghost of the same driving covers
// the player's car exactly. It has no body and no collider and carries no car
// tag, so it touches nothing in the race: no contact, no place, no gap label,
// not an opponent. Once the run is over it leaves the track.
#include <utility>

#include "platform/engine/Component.h"
#include "replay/PoseTrack.h"

namespace replay {

class GhostCar : public engine::Component {
 public:
  // Kept by value: this very race may become the level's best run, and
  // replace the track it came from, while the ghost still drives.
  void setTrack(PoseTrack track) { track_ = std::move(track); }
  const PoseTrack& track() const { return track_; }

 protected:
  void onLateUpdate() override;

 private:
  PoseTrack track_;
};

}  // namespace replay
