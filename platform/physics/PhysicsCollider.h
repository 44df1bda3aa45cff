#pragma once
// Base of the physics colliders. A collider joins its scene's PhysicsWorld
// while it is enabled and its object active:
//   - below a Rigidbody (on the body's object or any child, up to the next
//     Rigidbody down) it is one piece of that body's compound shape, fixed
//     relative to the body as it stood when the collider joined (moving or
//     re-parenting it counts once it is switched off and on again);
//   - with no Rigidbody above it is static: it keeps the pose and scale it
//     had when it joined (switch it off and on to move it, or give it a
//     kinematic Rigidbody if it moves every frame);
//   - a trigger (isTrigger) has no contact response and reports overlaps
//     instead (see PhysicsWorld.h); below a Rigidbody it follows the body.
// Below a Rigidbody that is switched off the collider is out of the world too.
// Shapes take the object's lossy scale. Changing isTrigger, the centre or the
// shape's data while in the world rebuilds the collider before the next step.
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Collider.h"

class btCollisionShape;

namespace physics {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

class PhysicsCollider : public engine::Collider {
 public:
  ~PhysicsCollider() override;

  // Offset of the shape from the object's origin, in the object's own space.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);

  // The body this collider is part of (or follows, for a trigger); null when
  // static or out of the world.
  Rigidbody* attachedRigidbody() const;

 protected:
  // The shape scaled by the object's lossy scale, centred on the collider's
  // own origin (the world applies the centre); null when the collider has no
  // usable data yet.
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
  // Concave shapes (triangle meshes) can only be static.
  virtual bool convex() const { return true; }
  // Setters of the shape's data call this so the world rebuilds the shape.
  void shapeChanged();
  // One log line naming the collider and its object.
  void logError(std::string_view problem) const;

  void onEnable() override;
  void onDisable() override;
  void triggerChanged() override { shapeChanged(); }

 private:
  friend class PhysicsWorld;
  friend class TriggerReporter;

  glm::vec3 center_{0.f};
  PhysicsWorld* world_ = nullptr;
  ColliderRecord* record_ = nullptr;
};

}  // namespace physics
