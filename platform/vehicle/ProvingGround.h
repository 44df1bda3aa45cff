#pragma once
// A headless world to drive cars in: its own engine on a manual clock, one
// scene built by the caller, and frames of exactly one physics step each, so
// runs are deterministic and as fast as the machine allows. The car
// measurements, the tests and the benchmark stand on it.
#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace vehicle {

class ProvingGround {
 public:
  using Builder = std::function<void(engine::Scene&)>;

  explicit ProvingGround(Builder build, uint64_t seed = 1);

  engine::Engine& engine() { return engine_; }
  engine::Scene& scene() { return engine_.scene(); }
  // Runs frames of one fixed step each.
  void step(int steps = 1);
  // Steps until `done` holds (checked after each step) or `limit` steps have
  // run; returns the steps taken, or -1 when it never held.
  int stepUntil(const std::function<bool()>& done, int limit);
  // Game seconds simulated so far.
  double time() const { return engine_.time().time(); }

 private:
  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
};

}  // namespace vehicle
