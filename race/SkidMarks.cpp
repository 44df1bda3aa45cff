/*
 * Lays and draws the marks in two stages. The late update samples the parent car's WheelSlip and
 * adds quads to strips_, with last_ holding the open end of each tyre's mark. Drawing then pins
 * the object to the origin and, if changed_ is set, turns the strips into one mesh.
 */
#include "race/SkidMarks.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "race/WheelSlip.h"

namespace race {
namespace {

// Just over the road, so the marks never flicker through it.
constexpr float kAbove = 0.03f;

}  // namespace

void SkidMarks::onLateUpdate() {
  const engine::SceneObject* car = object().parent();
  if (!car) return;
  const WheelSlip slip = WheelSlip::of(*car, controller_.on(*car), body_.on(*car));
  for (int side = 0; side < 2; ++side) {
    if (!slip.sliding) {
      // Forgetting the end here makes the next slide start a separate mark instead of bridging the
      // gap with a long strip.
      last_[side].reset();
      continue;
    }
    const glm::vec3 here = slip.rearContacts[side] + slip.up * kAbove;
    // The first sliding frame only records where the mark begins.
    if (!last_[side]) {
      last_[side] = here;
      continue;
    }
    const glm::vec3 run = here - *last_[side];
    // last_ stays put on a short move, so distance builds up: at 0.2 m a frame, the third move
    // reaches 0.6 m and lays a strip. It also keeps a zero-length run out of the normalize below.
    if (glm::length(run) < kStripLength) continue;
    const glm::vec3 across = glm::normalize(glm::cross(slip.up, run)) * (kWidth * 0.5f);
    // The corners go round the quad, two at the old end and then two at the new one; rebuild()
    // relies on this order for its normal and triangles.
    strips_.push_back({{*last_[side] - across, *last_[side] + across, here + across, here - across}, slip.strength});
    // Both tyres share the limit, so when both slide each keeps about 120 strips.
    if (strips_.size() > kMaxStrips) strips_.pop_front();
    last_[side] = here;
    changed_ = true;
  }
}

void SkidMarks::onPrepareDraw() {
  // The strips hold world positions while the parent car moves this object, so the pose is reset
  // before each draw.
  transform().setPositionAndRotation(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  if (changed_) rebuild();
}

void SkidMarks::rebuild() {
  changed_ = false;
  auto* drawn = object().getComponent<render::MeshRenderer>();
  if (!drawn) return;
  std::vector<render::Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const Strip& strip : strips_) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // Corner 3 minus 0 runs along the strip and 1 minus 0 across it, so their cross product gives
    // back the road's up direction.
    const glm::vec3 up = glm::normalize(glm::cross(strip.corners[3] - strip.corners[0], strip.corners[1] - strip.corners[0]));
    // Strength sets the opacity, from 90 to 190: 0.5 gives 140.
    const glm::u8vec4 shade(255, 255, 255, static_cast<uint8_t>(90 + 100 * strip.strength));
    for (const glm::vec3& corner : strip.corners) vertices.push_back({corner, up, shade});
    // Facing up in the left-handed world: the right-handed cross product points down.
    const glm::vec3 cross = glm::cross(strip.corners[1] - strip.corners[0], strip.corners[2] - strip.corners[0]);
    const bool flip = glm::dot(cross, up) > 0.f;
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + corner);
    // Swapping the last two indices of each triangle just added reverses its winding: 0, 1, 2
    // becomes 0, 2, 1.
    if (flip)
      for (size_t i = indices.size() - 6; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }
  drawn->setMesh(std::make_shared<const render::Mesh>(std::move(vertices), std::move(indices),
                                                      std::vector<render::Submesh>{}));
}

}  // namespace race
