/*
 * Loads the caller's scene at construction, then moves the manual clock one fixed step ahead of
 * each engine frame.
 */
#include "platform/vehicle/ProvingGround.h"

#include "platform/engine/Time.h"

namespace vehicle {

ProvingGround::ProvingGround(Builder build, uint64_t seed) : engine_(clock_, seed) {
  engine_.registerScene(0, "proving ground", std::move(build));
  engine_.loadSceneNow(0);
}

void ProvingGround::step(int steps) {
  for (int i = 0; i < steps; ++i) {
    clock_.advance(engine::Time::kFixedStep);
    engine_.frame();
  }
}

int ProvingGround::stepUntil(const std::function<bool()>& done, int limit) {
  for (int taken = 1; taken <= limit; ++taken) {
    // The step comes before the question, so a limit of 0 returns -1 without calling `done`.
    step();
    if (done()) return taken;
  }
  return -1;
}

}  // namespace vehicle
