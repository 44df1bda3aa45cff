#pragma once
// The world's side of one collider in the world: where it is bound and the
// Bullet objects built for it. Internal to the physics package.
#include <compare>
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace physics {

class PhysicsCollider;
class Rigidbody;
struct StaticGroup;

// Tells the two kinds of Bullet object apart through their user index.
enum class BulletOwner : int { None = 0, Rigidbody = 1, Collider = 2 };

// Stable order of colliders for trigger reports: the creation id of the
// collider's object, then the order in which colliders joined the world.
struct ColliderOrder {
  uint64_t objectCreationId = 0;
  uint64_t serial = 0;
  auto operator<=>(const ColliderOrder&) const = default;
};

struct ColliderRecord {
  PhysicsCollider* collider = nullptr;
  ColliderOrder order;
  // Resolved into the world; false while it waits for its Rigidbody to join.
  bool bound = false;
  bool trigger = false;
  // The body it is part of (solid) or follows (trigger); null when static.
  // Set once bound, even when the collider could not make a shape.
  Rigidbody* body = nullptr;
  // Pose in the frame of the body's object (position and rotation, no scale).
  btTransform relative = btTransform::getIdentity();
  // The shape, and for a static collider or a trigger its own Bullet object
  // (static boxes and hulls are pieces of a StaticGroup instead).
  // Shapes carry their record as user pointer so hits map back to colliders.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // A static box or hull is a piece of a group instead, at `pose` in the world.
  StaticGroup* group = nullptr;
  btTransform pose = btTransform::getIdentity();

  // Present in the simulation right now.
  bool inWorld() const { return bound && shape && (object || body || group); }
  // A static solid: the ground rays meet as one mesh.
  bool staticSolid() const { return bound && shape && !body && !trigger && (object || group); }
  // Where a static solid stands.
  const btTransform& staticPose() const { return group ? pose : object->getWorldTransform(); }

  // The record behind a shape a query reached, or null (compound shapes and
  // the triangles of a mesh have none of their own).
  static ColliderRecord* of(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
  }
};

}  // namespace physics
