/*
 * Folds the nine motion floats of each rigid body into one running 64-bit value, byte by byte, and
 * counts the bodies beside it.
 */
#include "platform/physics/BodyStateHash.h"

#include <cstring>

#include <glm/glm.hpp>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void add(uint64_t& hash, const glm::vec3& v) {
  unsigned char bytes[sizeof(float) * 3];
  // Copied one component at a time, so only the three floats count, whatever the vector's own
  // layout or padding.
  std::memcpy(bytes, &v.x, sizeof(float));
  std::memcpy(bytes + 4, &v.y, sizeof(float));
  std::memcpy(bytes + 8, &v.z, sizeof(float));
  for (unsigned char b : bytes) hash = (hash ^ b) * kPrime;
}

}  // namespace

BodyStateHash BodyStateHash::of(const engine::Scene& scene) {
  // With no bodies the result is this basis and a count of 0.
  BodyStateHash state{kOffsetBasis, 0};
  for (const auto& object : scene.objects())
    if (const auto* body = object->getComponent<Rigidbody>()) {
      add(state.value, body->position());
      add(state.value, body->velocity());
      add(state.value, body->angularVelocity());
      ++state.bodies;
    }
  return state;
}

}  // namespace physics
