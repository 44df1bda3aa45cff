#pragma once
// The hooks other packages (the vehicle) run inside every fixed step, in the
// order they were added. Hooks may add or remove hooks while running: a new
// hook first runs at the next step, a removed one never runs again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/StepPhase.h"

namespace physics {

using StepHook = std::function<void(float step)>;
using StepHookId = uint64_t;

class StepHookList {
 public:
  StepHookId add(StepPhase phase, StepHook hook);
  // Unknown or already removed ids are ignored.
  void remove(StepHookId id);
  void run(StepPhase phase, float step);

 private:
  struct Entry {
    StepHookId id;
    StepPhase phase;
    StepHook hook;
    bool removed = false;
  };

  void sweepRemoved();

  // Held by pointer so a hook stays put while others are added around it.
  std::vector<std::unique_ptr<Entry>> entries_;
  StepHookId nextId_ = 1;
  int running_ = 0;
};

}  // namespace physics
