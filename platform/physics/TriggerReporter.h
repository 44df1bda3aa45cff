#pragma once
// The trigger half of a physics step: finds which colliders of bodies really
// overlap each trigger at the new poses, lets the TriggerTracker turn that
// into enter, stay and exit, and tells the components (rules in PhysicsWorld.h).
#include <memory>
#include <vector>

#include "platform/physics/TriggerTracker.h"

class btCollisionWorld;

namespace physics {

struct ColliderRecord;

class TriggerReporter {
 public:
  // `colliders`: every record of the world, in the order they joined.
  void report(btCollisionWorld& world, const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
  // The record leaves the world: its pairs end without an exit.
  void forget(const ColliderRecord& record) { tracker_.forget(record); }

 private:
  std::vector<TriggerPair> findOverlaps(btCollisionWorld& world,
                                        const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
  void deliver(const std::vector<TriggerEvent>& events);

  TriggerTracker tracker_;
};

}  // namespace physics
