#pragma once
// Calls scheduled by method name on game time: once after a delay, or
// repeating. A call dies with its component; disabling the component does not
// cancel it. Due calls fire in due order, ties in the order they were made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Weak.h"

namespace engine {

class Component;

class Scheduler {
 public:
  void schedule(Component& owner, std::string_view method, double due, double interval,
                std::function<void()> call);
  void cancel(const Component& owner, std::string_view method);
  void cancelAll(const Component& owner);
  bool isScheduled(const Component& owner, std::string_view method) const;
  // Fires every call due at or before `now` that existed when this started.
  void fireDue(double now);
  // Calls waiting, those of destroyed components or cancelled among them until
  // they would have come due or the next scene load, whichever is first.
  size_t pendingCount() const { return heap_.size(); }
  // Forgets the calls of destroyed components and the cancelled ones, and
  // what they hold: a scene load must leave nothing of the old scene behind.
  void dropDead();

 private:
  struct Entry {
    double due;
    uint64_t order;
    double interval;  // <= 0: once
    Weak<Component> owner;
    const Component* ownerKey;
    std::string method;
    std::function<void()> call;
    bool cancelled = false;
  };
  static bool later(const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b);

  // A min-heap on (due, order), kept with the standard heap algorithms.
  std::vector<std::unique_ptr<Entry>> heap_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
