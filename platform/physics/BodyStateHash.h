#pragma once
// A fingerprint of where a scene's bodies are and how they move: FNV-1a over
// the exact bits of every rigid body's position, velocity and spin, in
// creation order. Two runs of a race end with the same value only when they
// ended the same to the last bit, so it pins a race in a test and lets a
// replay prove it re-simulated its recording exactly.
#include <cstdint>

namespace engine {
class Scene;
}

namespace physics {

struct BodyStateHash {
  uint64_t value = 0;
  int bodies = 0;

  static BodyStateHash of(const engine::Scene& scene);
};

}  // namespace physics
