/*
 * Builds a flat oval mesh that fades to clear at its rim, and before each draw lays it on the
 * surface below the parent car. blurMesh fixes the shape and its shading; onPrepareDraw casts a
 * ray down from the car, then shows or hides the renderer and sets the pose and size from the hit.
 */
#include "race/CarShadow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace race {
namespace {

constexpr int kRimPoints = 20;
// Just over the surface below, so it never flickers through it.
constexpr float kAbove = 0.04f;

}  // namespace

std::shared_ptr<const render::Mesh> CarShadow::blurMesh(const glm::vec3& halfExtents) {
  std::vector<render::Vertex> vertices;
  std::vector<uint32_t> indices;
  const glm::vec3 up(0.f, 1.f, 0.f);
  // The middle must stay vertex 0, since ringAt counts the rings from index 1.
  vertices.push_back({glm::vec3(0.f), up, glm::u8vec4(255, 255, 255, 150)});
  // A ring round the middle nearly as dark, then the rim, clear.
  const struct {
    float scale;
    uint8_t alpha;
  } rings[] = {{0.7f, 120}, {1.15f, 0}};
  for (const auto& ring : rings)
    for (int i = 0; i < kRimPoints; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kRimPoints;
      // The margins come before the ring scale: a half width of 0.85 grows to 1, giving 0.7 for
      // the inner ring and 1.15 for the rim.
      const glm::vec3 p(std::cos(a) * (halfExtents.x + 0.15f), 0.f, std::sin(a) * (halfExtents.z + 0.1f));
      vertices.push_back({p * ring.scale, up, glm::u8vec4(255, 255, 255, ring.alpha)});
    }
  // The remainder closes each ring: ringAt(1, 20) is 21, the same vertex as ringAt(1, 0).
  auto ringAt = [](int ring, int i) { return static_cast<uint32_t>(1 + ring * kRimPoints + (i % kRimPoints)); };
  // Facing up: in the left-handed world the right-handed cross product of a
  // face seen from outside points inwards, here down.
  auto face = [&](uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 cross = glm::cross(vertices[b].position - vertices[a].position,
                                       vertices[c].position - vertices[a].position);
    // Swapping two corners turns the face over, so callers may name them in either order.
    if (cross.y > 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  };
  for (int i = 0; i < kRimPoints; ++i) {
    face(0u, ringAt(0, i), ringAt(0, i + 1));
    // The band between the rings is cut into two triangles for each step round.
    face(ringAt(0, i), ringAt(0, i + 1), ringAt(1, i + 1));
    face(ringAt(0, i), ringAt(1, i + 1), ringAt(1, i));
  }
  return std::make_shared<const render::Mesh>(std::move(vertices), std::move(indices), std::vector<render::Submesh>{});
}

void CarShadow::onPrepareDraw() {
  engine::SceneObject* car = object().parent();
  auto* drawn = object().getComponent<render::MeshRenderer>();
  if (!car || !drawn) return;
  const glm::vec3 from = car->transform().position();
  const auto* body = car->getComponent<physics::Rigidbody>();
  const auto hit = physics::PhysicsWorld::of(engine().scene()).raycast(from, {0.f, -1.f, 0.f}, kReach,
                                                                       physics::TriggerQuery::Skip, body);
  // Just the renderer is switched, not this component, so a later hit can show the shadow again.
  drawn->setEnabled(hit.has_value());
  if (!hit) return;
  // Lying on the surface, pointing the way the car points.
  const glm::vec3 normal = hit->normal;
  glm::vec3 forward = car->transform().forward();
  // Taking out the part along the normal leaves the heading within the surface.
  forward -= normal * glm::dot(forward, normal);
  // A car pointing straight along the normal leaves almost no heading, and normalizing a zero
  // vector would give no valid direction.
  if (glm::dot(forward, forward) < 1e-6f) forward = glm::vec3(0.f, 0.f, 1.f);
  transform().setPositionAndRotation(hit->point + normal * kAbove,
                                     engine::Transform::lookRotation(glm::normalize(forward), normal));
  // Falls from 1 at no distance to 0 at kReach, which shrinks the shadow to half size; halfway
  // down it is 0.75 of its width and length.
  const float fade = std::clamp(1.f - hit->distance / kReach, 0.f, 1.f);
  transform().setLocalScale(glm::vec3(0.5f + 0.5f * fade, 1.f, 0.5f + 0.5f * fade));
}

}  // namespace race
