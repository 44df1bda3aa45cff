#pragma once
// The trigger half of a physics step: finds which colliders of bodies really
// overlap each trigger at the new poses, lets the TriggerTracker turn that
// into enter, stay and exit, and tells the components (rules in PhysicsWorld.h).
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/physics/VolumeFaces.h"
#include "platform/physics/TriggerTracker.h"

class btCollisionObject;
class btCollisionWorld;

namespace physics {

struct ColliderRecord;

class TriggerReporter {
 public:
  void report(btCollisionWorld& world);
  // The record leaves the world: its pairs end without an exit.
  void forget(const ColliderRecord& record) {
    tracker_.forget(record);
    faces_.erase(&record);
  }

 private:
  std::vector<TriggerPair> findOverlaps(btCollisionWorld& world);
  // Whether each box of the body surely overlaps the trigger's volume or surely
  // does not, those that do then added to `members`; nothing is added otherwise.
  bool settled(const ColliderRecord& volume, const btCollisionObject& body, std::vector<ColliderRecord*>& members);
  void deliver(const std::vector<TriggerEvent>& events);

  TriggerTracker tracker_;
  std::vector<engine::Weak<engine::Component>> hearing_;  // the components a report is telling
  std::unordered_map<const ColliderRecord*, VolumeFaces> faces_;  // of the triggers met so far
};

}  // namespace physics
