/*
 * Keeps delayed and repeating calls in a heap with the earliest at the front. Cancelling only
 * marks an entry, which leaves the heap order intact even when done from inside a running call;
 * fireDue discards marked entries as they surface, and dropDead removes them at once. An entry
 * holds its component weakly, so a call whose owner is gone is skipped.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace engine {
void Scheduler::schedule(Component& owner, std::string_view method, double due, double interval,
                         std::function<void()> call) {
  auto entry = std::make_unique<Entry>(
      Entry{due, nextOrder_++, interval, Weak<Component>(&owner), &owner, std::string(method), std::move(call)});
  heap_.push_back(std::move(entry));
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::cancel(const Component& owner, std::string_view method) {
  for (auto& e : heap_)
    if (e->ownerKey == &owner && e->method == method) e->cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
  for (auto& e : heap_)
    if (e->ownerKey == &owner) e->cancelled = true;
}

bool Scheduler::isScheduled(const Component& owner, std::string_view method) const {
  // The stored address can outlast its component, so the weak owner is checked as well.
  for (const auto& e : heap_)
    if (e->ownerKey == &owner && e->method == method && !e->cancelled && e->owner) return true;
  return false;
}

void Scheduler::fireDue(double now) {
  // Calls made while firing wait for a later frame, even with no delay.
  const uint64_t newestAtStart = nextOrder_;
  std::vector<std::unique_ptr<Entry>> deferred;
  while (!heap_.empty() && heap_.front()->due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    std::unique_ptr<Entry> entry = std::move(heap_.back());
    heap_.pop_back();
    if (entry->cancelled || !entry->owner) continue;
    // A re-queued repeat also gets a new order number and lands here, so it fires at most once per
    // run. With interval 1, due 1 and now 3.5, it fires once and its next turn, due 2, waits for
    // the next run.
    if (entry->order >= newestAtStart) {
      deferred.push_back(std::move(entry));
      continue;
    }
    if (entry->interval > 0) {
      // Re-queued before the call, so a repeat can cancel itself from inside it.
      auto call = entry->call;
      // Counted from the due time rather than from now, so a late frame does not shift the rhythm.
      entry->due += entry->interval;
      entry->order = nextOrder_++;
      heap_.push_back(std::move(entry));
      std::push_heap(heap_.begin(), heap_.end(), later);
      call();
    } else {
      entry->call();
    }
  }
  for (auto& entry : deferred) {
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
}

void Scheduler::dropDead() {
  std::erase_if(heap_, [](const std::unique_ptr<Entry>& e) { return e->cancelled || !e->owner; });
  std::make_heap(heap_.begin(), heap_.end(), later);
}

// The standard heap puts the greatest element first, so ordering by "later" brings the earliest to
// the front.
bool Scheduler::later(const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
  return a->due != b->due ? a->due > b->due : a->order > b->order;
}
}  // namespace engine
