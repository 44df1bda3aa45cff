#pragma once
// The trigger half of a physics step: finds which colliders of bodies really
// overlap each trigger at the new poses, lets the TriggerTracker turn that
// into enter, stay and exit, and tells the components (rules in PhysicsWorld.h).
#include <vector>

#include "platform/physics/TriggerTracker.h"

class btCollisionWorld;

namespace physics {

struct ColliderRecord;

class TriggerReporter {
 public:
  void report(btCollisionWorld& world);
  // The record leaves the world: its pairs end without an exit.
  void forget(const ColliderRecord& record) { tracker_.forget(record); }

 private:
  std::vector<TriggerPair> findOverlaps(btCollisionWorld& world);
  void deliver(const std::vector<TriggerEvent>& events);

  TriggerTracker tracker_;
};

}  // namespace physics
