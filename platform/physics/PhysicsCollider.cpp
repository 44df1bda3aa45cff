/*
 * Reports a collider's enabling, disabling and changes to its scene's PhysicsWorld, which sets
 * world_ on joining and clears it on leaving.
 */
#include "platform/physics/PhysicsCollider.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

PhysicsCollider::~PhysicsCollider() {
  // The world keeps a raw pointer to the collider, which would dangle if a joined one were
  // destroyed without this.
  if (world_) world_->removeCollider(*this);
}

void PhysicsCollider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

Rigidbody* PhysicsCollider::attachedRigidbody() const { return record_ && record_->inWorld() ? record_->body : nullptr; }

void PhysicsCollider::shapeChanged() {
  // Out of a world there is no shape to rebuild.
  if (world_) world_->colliderChanged(*this);
}

void PhysicsCollider::logError(std::string_view problem) const {
  engine::Log::error(className() + " on " + object().name() + ": " + std::string(problem));
}

void PhysicsCollider::onEnable() { PhysicsWorld::of(object().scene()).addCollider(*this); }

void PhysicsCollider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

}  // namespace physics
