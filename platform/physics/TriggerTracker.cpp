/*
 * Compares this step's trigger overlaps with the last step's and reports the differences. The
 * update sorts its input and drops repeats, merges it with current_, then keeps it as the next
 * current_. Both methods leave current_ sorted and unique, which the merge relies on.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/ColliderRecord.h"

namespace physics {
namespace {

auto key(const TriggerPair& p) { return std::tie(p.trigger->order, p.other->order); }

bool before(const TriggerPair& a, const TriggerPair& b) { return key(a) < key(b); }
// Pairs match by the records' order values, not their addresses, so two records with equal order
// would count as one.
bool same(const TriggerPair& a, const TriggerPair& b) { return key(a) == key(b); }

}  // namespace

std::vector<TriggerEvent> TriggerTracker::update(std::vector<TriggerPair> overlaps) {
  std::sort(overlaps.begin(), overlaps.end(), before);
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), same), overlaps.end());

  // Both lists are sorted: one merge gives every pair exactly one report, in order.
  std::vector<TriggerEvent> events;
  size_t was = 0, now = 0;
  while (was < current_.size() || now < overlaps.size()) {
    // With A, B last step and B, C now, in that order: A exits, B stays, C enters.
    if (now == overlaps.size() || (was < current_.size() && before(current_[was], overlaps[now]))) {
      events.push_back({TriggerPhase::Exit, current_[was++]});
    } else if (was == current_.size() || before(overlaps[now], current_[was])) {
      events.push_back({TriggerPhase::Enter, overlaps[now++]});
    } else {
      events.push_back({TriggerPhase::Stay, overlaps[now++]});
      ++was;
    }
  }
  current_ = std::move(overlaps);
  return events;
}

void TriggerTracker::forget(const ColliderRecord& record) {
  // remove_if keeps the remaining pairs in order. A pair left behind would have its pointers
  // followed by the next update's comparisons.
  current_.erase(std::remove_if(current_.begin(), current_.end(),
                                [&](const TriggerPair& p) { return p.trigger == &record || p.other == &record; }),
                 current_.end());
}

}  // namespace physics
