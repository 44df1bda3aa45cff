#pragma once
// A body moved by the physics. The colliders on its object and on the
// children below it (down to the next Rigidbody) form its compound shape. It
// joins its scene's PhysicsWorld while enabled and active.
//
// Dynamic bodies are simulated; after each fixed step the world writes the
// pose back to the object's transform, and after the frame's last step it
// shows a pose interpolated between the last two steps (for drawing; the
// simulation keeps its own pose, see position()). Setting the object's
// transform teleports the body there, keeping its velocity.
//
// Kinematic bodies follow their object's transform (read at each step
// through a motion state) and push dynamic bodies as solid obstacles, with
// the velocity their movement implies. Switching between the two modes
// clears the velocities; a body switched back to dynamic starts from its
// transform, with its mass, inertia and gravity.
//
// Inertia comes from the box around the colliders. Velocities are world
// space, angular ones in radians per second. Damping is Bullet's: the share
// of the velocity lost per second, 0 to 1.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Pose.h"

class btCompoundShape;
class btMotionState;
class btRigidBody;

namespace physics {

class PhysicsWorld;
struct ColliderRecord;

class Rigidbody : public engine::Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Kilograms; must be positive.
  float mass() const { return mass_; }
  void setMass(float mass);
  // Offset of the centre of mass from the object's origin, in the object's space.
  const glm::vec3& centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const glm::vec3& local);

  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  // Whether Bullet may put the body to sleep once it rests (the default). A
  // raycast vehicle's chassis must stay awake: its wheels push it without waking it.
  bool canSleep() const { return canSleep_; }
  void setCanSleep(bool canSleep);
  // Interpolated drawing poses for a dynamic body; on by default.
  bool interpolation() const { return interpolation_; }
  void setInterpolation(bool interpolate) { interpolation_ = interpolate; }

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& velocity);

  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void setLinearDamping(float damping);
  void setAngularDamping(float damping);

  // Ignored by kinematic bodies. Force and Acceleration act over the next
  // fixed step (applied inside it, so calls from per-frame work count too)
  // and are then spent; Impulse and VelocityChange act at once.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // The simulation's pose of the object as of the last step (not the
  // interpolated one shown between steps); the transform's while out of the world.
  Pose pose() const;
  glm::vec3 position() const { return pose().position; }
  glm::quat rotation() const { return pose().rotation; }

  // The Bullet body, for the vehicle package; the same object for the
  // component's whole life. Its frame sits at the centre of mass (the
  // object's pose moved by centerOfMass, scaled). Friction, restitution and
  // CCD set on it stay; mass, inertia, shape, collision flags, activation,
  // damping and gravity belong to this component and are reset whenever it
  // rebuilds the body (a kinematic switch, a collider joining or leaving).
  btRigidBody& body();
  // The world it is in, or null.
  PhysicsWorld* world() const { return world_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  class TransformReader;

  void changed();
  // Spends the Force and Acceleration calls queued for this step.
  void applyQueuedForces(float step);
  void clearQueuedForces();
  // The frame Bullet simulates: the object's pose moved to the centre of mass.
  Pose bodyFrame(const Pose& objectPose) const;
  Pose objectPose(const Pose& bodyFrame) const;
  Pose transformPose() const;
  btMotionState* transformReader() const;
  // Has a simulated pose of its own (dynamic and in the world).
  bool simulated() const { return inWorld_ && !kinematicInWorld_ && !kinematic_; }

  float mass_ = 1.f;
  glm::vec3 centerOfMass_{0.f};
  bool kinematic_ = false;
  bool interpolation_ = true;
  bool canSleep_ = true;
  float linearDamping_ = 0.f;
  float angularDamping_ = 0.05f;

  // Built on first use, so the vehicle can hold the body before it joins the world.
  std::unique_ptr<TransformReader> motionState_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;

  // The world's bookkeeping, see PhysicsWorld.cpp.
  PhysicsWorld* world_ = nullptr;
  std::vector<ColliderRecord*> members_;  // solid colliders of the compound, in ColliderOrder
  bool needsRebuild_ = true;
  bool inWorld_ = false;
  bool kinematicInWorld_ = false;
  glm::vec3 centerInBody_{0.f};  // the centre of mass, scaled into the unscaled object frame
  // A ball round the body's shape, in the frame Bullet simulates, for rays to pass by cheaply.
  glm::vec3 reachCentre_{0.f};
  float reachRadius_ = 0.f;
  Pose current_;                  // object pose after the last step
  Pose previous_;                 // object pose after the step before it
  Pose written_;                  // what was last written to the transform
  glm::vec3 queuedForce_{0.f};
  glm::vec3 queuedTorque_{0.f};
  glm::vec3 queuedAngularAcceleration_{0.f};
};

}  // namespace physics
