#pragma once
// Static solid pieces near each other (one cell of the ground) as a single
// Bullet body with a compound shape. Bullet walks every object of its world
// each step to sort out its islands, so a track of thousands of boxes and
// hulls costs as much as a few dozen bodies. Internal to the physics package.
#include <memory>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <btBulletDynamicsCommon.h>

namespace physics {

struct StaticGroup {
  // Metres: a group spans a few track pieces.
  static constexpr float kCellSize = 100.f;

  StaticGroup()
      : shape(std::make_unique<btCompoundShape>()),
        body(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, shape.get()))) {}

  std::unique_ptr<btCompoundShape> shape;  // the pieces at their world poses
  std::unique_ptr<btRigidBody> body;       // at the world's origin
  bool inWorld = false;
};

}  // namespace physics
