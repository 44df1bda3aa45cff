/*
 * Keeps the hooks of both phases in one list and picks by phase on each run. running_ counts
 * nested runs, and marked entries are erased only once it is back at zero.
 */
#include "platform/physics/StepHookList.h"

#include <algorithm>

namespace physics {

StepHookId StepHookList::add(StepPhase phase, StepHook hook) {
  const StepHookId id = nextId_++;
  entries_.push_back(std::make_unique<Entry>(Entry{id, phase, std::move(hook)}));
  return id;
}

void StepHookList::remove(StepHookId id) {
  for (const auto& e : entries_)
    if (e->id == id) e->removed = true;
  // While hooks run, the entry stays (marked) so the walk keeps its place.
  if (running_ == 0) sweepRemoved();
}

void StepHookList::run(StepPhase phase, float step) {
  ++running_;
  // Counted beforehand, so a hook added meanwhile waits for a later run. Indexing also survives
  // the vector's growth, where an iterator would not.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.removed && e.phase == phase) e.hook(step);
  }
  if (--running_ == 0) sweepRemoved();
}

void StepHookList::sweepRemoved() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                 entries_.end());
}

}  // namespace physics
