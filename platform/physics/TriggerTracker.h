#pragma once
// Remembers which (trigger, collider) pairs overlapped at the last step and
// turns this step's overlaps into enter, stay and exit, one per pair, in the
// order of the trigger and then of the other collider (ColliderOrder).
#include <vector>

namespace physics {

struct ColliderRecord;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerPair {
  ColliderRecord* trigger = nullptr;
  ColliderRecord* other = nullptr;
};

struct TriggerEvent {
  TriggerPhase phase;
  TriggerPair pair;
};

class TriggerTracker {
 public:
  // Takes this step's overlaps (any order, repeats allowed) and returns the reports.
  std::vector<TriggerEvent> update(std::vector<TriggerPair> overlaps);
  // The record leaves the world: its pairs are dropped without an exit.
  void forget(const ColliderRecord& record);
  const std::vector<TriggerPair>& current() const { return current_; }

 private:
  std::vector<TriggerPair> current_;  // sorted, unique
};

}  // namespace physics
