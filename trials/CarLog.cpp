/*
 * Sorts the trigger reports of one car into falls, fail volumes, pickups, checkpoints and the
 * finish. Falls and fail volumes are stamped with the highest checkpoint so far, which ties a
 * mishap to a stretch of track.
 */
#include "trials/CarLog.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "race/SceneLookup.h"
#include "scenes/levels/TrackCheckpoints.h"
#include "scenes/levels/TrackProps.h"
#include "scenes/levels/TrackVolumes.h"

namespace trials {

// Pickups stay, since CarTrial reads them once after all its legs.
void CarLog::startLeg() {
  checkpoints_.clear();
  falls_.clear();
  failVolume_.reset();
  finished_.reset();
}

int CarLog::highestCheckpoint() const {
  // The highest, not the latest: after a respawn, entries 1, 2, 3, 2 still give 3.
  int highest = 0;
  for (const Checkpoint& taken : checkpoints_) highest = std::max(highest, taken.number);
  return highest;
}

void CarLog::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& volume = other.object();
  const double now = engine().time().time();
  if (volume.name() == levels::TrackVolumes::kFallZoneName) falls_.push_back({transform().position(), highestCheckpoint()});
  // Only the first entry of a leg counts here, whereas each fall is kept.
  if (volume.name() == levels::TrackVolumes::kFailVolumeName && !failVolume_) failVolume_ = highestCheckpoint();
  if (volume.compareTag(levels::TrackProps::kNitroTag)) pickups_.insert(&volume);
  if (&volume == finish_.get() && !finished_) finished_ = now;
  long number = 0;
  if (volume.compareTag(levels::TrackCheckpoints::kTag) && race::checkpointNumber(volume.name(), number))
    checkpoints_.push_back({static_cast<int>(number), now});
}

}  // namespace trials
