/*
 * Keeps a body's settings and queued forces and passes them to a Bullet body made when body() is
 * first called. Mass, centre of mass, kinematic mode and sleeping are stored and flagged through
 * changed() for a rebuild, while velocities, damping and impulses reach Bullet at once. Continuous
 * forces add up until applyQueuedForces() spends them inside a step. bodyFrame() and objectPose()
 * convert between the object's origin and the centre of mass.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

// Kinematic bodies read their pose from the object's transform at every step.
class Rigidbody::TransformReader : public btMotionState {
 public:
  explicit TransformReader(const Rigidbody& owner) : owner_(owner) {}
  void getWorldTransform(btTransform& frame) const override {
    frame = toBt(owner_.bodyFrame(owner_.transformPose()));
  }
  // Nothing to do: the world writes dynamic bodies back itself, in a fixed
  // order, and the transform leads kinematic ones.
  void setWorldTransform(const btTransform&) override {}

 private:
  const Rigidbody& owner_;
};

Rigidbody::Rigidbody() = default;

// The world holds plain pointers to its bodies, so this one leaves while its Bullet body and shape
// still exist; they are freed after this destructor's body has run.
Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() { PhysicsWorld::of(object().scene()).addBody(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

btRigidBody& Rigidbody::body() {
  if (!body_) {
    compound_ = std::make_unique<btCompoundShape>();
    motionState_ = std::make_unique<TransformReader>(*this);
    // The compound is still empty, so the inertia is set equal to the mass: at mass 1, a torque
    // impulse of 2 changes the spin by 2 rad/s. No motion state is given, so Bullet starts from
    // m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(mass_, mass_, mass_));
    info.m_startWorldTransform = toBt(bodyFrame(transformPose()));
    info.m_linearDamping = linearDamping_;
    info.m_angularDamping = angularDamping_;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(static_cast<int>(BulletOwner::Rigidbody));
  }
  return *body_;
}

void Rigidbody::changed() { needsRebuild_ = true; }

void Rigidbody::setMass(float mass) {
  // Negated so that NaN, which fails every comparison, is refused too; the old mass then stays.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    engine::Log::error("Rigidbody on " + object().name() + ": the mass must be positive and finite");
    return;
  }
  mass_ = mass;
  changed();
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
  // centerInBody_, which the pose conversions use, is left alone here, so they still match the
  // frame Bullet holds until the rebuild.
  centerOfMass_ = local;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  // Without this, repeating the current mode would stop a moving body and drop its queued forces.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Neither mode inherits the other's motion: a body held kinematic and
  // released starts at rest, and one taken over by its transform forgets its speed.
  body().setLinearVelocity(btVector3(0, 0, 0));
  body().setAngularVelocity(btVector3(0, 0, 0));
  clearQueuedForces();
  changed();
}

void Rigidbody::setCanSleep(bool canSleep) {
  if (canSleep_ == canSleep) return;
  canSleep_ = canSleep;
  changed();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.f); }

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  body().setLinearVelocity(toBt(velocity));
  // Bullet does not move a sleeping body. Passing true wakes it even while its flags still say
  // kinematic, between setKinematic(false) and the rebuild.
  body().activate(true);
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  body().setAngularVelocity(toBt(velocity));
  body().activate(true);
}

namespace {

bool validDamping(float damping, const engine::SceneObject& owner) {
  if (damping >= 0.f && damping <= 1.f) return true;
  engine::Log::error("Rigidbody on " + owner.name() + ": damping must lie between 0 and 1");
  return false;
}

}  // namespace

void Rigidbody::setLinearDamping(float damping) {
  if (!validDamping(damping, object())) return;
  linearDamping_ = damping;
  body().setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::setAngularDamping(float damping) {
  if (!validDamping(damping, object())) return;
  angularDamping_ = damping;
  body().setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: queuedForce_ += force; break;
    // Uses the mass at the time of the call: 2 m/s² on 1200 kg queues 2400 N.
    case ForceMode::Acceleration: queuedForce_ += force * mass_; break;
    case ForceMode::Impulse: body().applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: body().setLinearVelocity(body().getLinearVelocity() + toBt(force)); break;
  }
  body().activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: queuedTorque_ += torque; break;
    case ForceMode::Acceleration: queuedAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: body().applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: body().setAngularVelocity(body().getAngularVelocity() + toBt(torque)); break;
  }
  body().activate(true);
}

void Rigidbody::applyQueuedForces(float step) {
  if (kinematic_ || !body_) return;
  body_->applyCentralForce(toBt(queuedForce_));
  body_->applyTorque(toBt(queuedTorque_));
  // Angular acceleration bypasses the inertia and changes the spin directly: 5 rad/s² over a 0.02
  // s step adds 0.1 rad/s.
  body_->setAngularVelocity(body_->getAngularVelocity() + toBt(queuedAngularAcceleration_ * step));
  clearQueuedForces();
}

void Rigidbody::clearQueuedForces() {
  queuedForce_ = glm::vec3(0.f);
  queuedTorque_ = glm::vec3(0.f);
  queuedAngularAcceleration_ = glm::vec3(0.f);
}

// From a setKinematic() switch, in either direction, until the world has caught up, this gives the
// transform's pose.
Pose Rigidbody::pose() const { return simulated() ? current_ : transformPose(); }

btMotionState* Rigidbody::transformReader() const { return motionState_.get(); }

Pose Rigidbody::transformPose() const { return {transform().position(), transform().rotation()}; }

// With the object at (10, 0, 0), turned 90° about Y, and the centre at (0, 0, 1), the frame sits
// at (11, 0, 0); objectPose() subtracts the same offset again.
Pose Rigidbody::bodyFrame(const Pose& objectPose) const {
  return {objectPose.position + objectPose.rotation * centerInBody_, objectPose.rotation};
}

Pose Rigidbody::objectPose(const Pose& bodyFrame) const {
  return {bodyFrame.position - bodyFrame.rotation * centerInBody_, bodyFrame.rotation};
}

}  // namespace physics
