#pragma once
// One Bullet world per scene (single precision, gravity 9.81 m/s² down Y),
// made on first use by PhysicsWorld::of and stepped by the engine's fixed
// step: Bullet always gets the same 0.02 s, whatever the time scale. Each
// frame, before its steps, bodies whose transform code set since the world
// last wrote it are teleported there, and the others get their simulated
// pose back in their transform, so physics-step work never reads a drawing
// pose. Each step, after the components' onPhysicsStep: what was switched on
// or changed joins, moved bodies teleport, Bullet steps (inside it, before
// integration, the BeforeStep hooks run, then each body's queued forces are
// applied, once), dynamic bodies write their pose to their transforms, the
// AfterStep hooks run, then triggers report; after the frame's last step
// dynamic bodies show a pose interpolated between their last two steps.
// Triggers are ghost objects with no contact response: after each step the
// narrow phase (not bounding boxes) finds, at the new poses, each collider of
// a Rigidbody, dynamic or kinematic, that overlaps each trigger, and a
// comparison with the last step's pairs gives one report per pair: enter,
// stay (every step) or exit, ordered by the trigger's ColliderOrder, then the
// other collider's; static colliders and other triggers are never reported.
// A report goes first to the enabled components of the trigger's object and
// of its body's object, which receive the other collider, then to those of
// the other collider's object and of its body's object if different, which
// receive the trigger. Whatever leaves the world (switched off, disabled,
// destroyed) drops its pairs without an exit, and on coming back gets a fresh
// enter only if it still overlaps; reports of a pair whose collider left the
// world earlier in the same step are dropped, so a pickup that switches
// itself off on enter counts once per car even when two of the car's
// colliders reach it in one step. Overlaps are sampled, not swept: at 60 m/s
// a car moves 1.2 m per step, so volumes a car must not skip are at least
// 1.2 m thick along its path.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/SceneSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/StepHookList.h"
#include "platform/physics/TriggerReporter.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btEmptyShape;
class btTransform;

namespace engine {
class Scene;
}

namespace physics {

class PhysicsCollider;
class Rigidbody;
class BulletWorld;
class StaticRayMesh;
struct StaticGroup;
struct ColliderRecord;
struct Pose;

class PhysicsWorld : public engine::SceneSystem {
 public:
  static constexpr float kGravity = -9.81f;

  explicit PhysicsWorld(engine::Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, created on first use.
  static PhysicsWorld& of(engine::Scene& scene);

  engine::Scene& scene() const { return *scene_; }
  // Fixed steps run so far.
  long stepCount() const { return stepCount_; }
  // Bodies, static colliders and triggers in Bullet's world, as the soak counts them.
  int collisionObjectCount() const;

  // Closest hit along the ray within maxDistance; `ignore` (a car's own body
  // for its wheel rays) is never hit. Static colliders are hit where they
  // joined, kinematic bodies where the last step left them, dynamic bodies
  // where they are simulated (or were just moved to). Static boxes, hulls and
  // meshes are hit on their own faces, from outside (a ray that starts inside
  // one passes out of it), as one triangle mesh the world remakes when a
  // static collider joins or leaves; Bullet rounds the convex shapes of
  // bodies outwards by its 4 cm margin.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    TriggerQuery triggers = TriggerQuery::Skip, const Rigidbody* ignore = nullptr);

  // Work to run inside every fixed step (see StepPhase); remove it before its
  // owner goes away.
  StepHookId addStepHook(StepPhase phase, StepHook hook);
  void removeStepHook(StepHookId id);

  // For the vehicle package (actions, raycasters). Bodies and colliders are
  // added and removed by their components, never directly.
  btDiscreteDynamicsWorld& dynamicsWorld();

  void beforePhysicsSteps() override;
  void physicsStep(float step) override;
  void afterPhysicsSteps(double accumulatedFraction) override;

 private:
  friend class PhysicsCollider;
  friend class Rigidbody;

  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void addCollider(PhysicsCollider& collider);
  void removeCollider(PhysicsCollider& collider);
  void colliderChanged(PhysicsCollider& collider);

  static void preTick(btDynamicsWorld* world, float step);

  // Brings Bullet up to date with what the components changed.
  void applyChanges();
  void bind(ColliderRecord& record);
  void unbind(ColliderRecord& record);
  void joinGroup(ColliderRecord& record, const btTransform& pose);
  void leaveGroup(ColliderRecord& record);
  void refreshGroup(StaticGroup& group);
  void rebuild(Rigidbody& body);
  void wakeTouching(const btCollisionObject& leaving);
  void teleportMovedBodies();
  void writeBack(Rigidbody& body, const Pose& pose);
  void afterStep();

  engine::Scene* scene_;
  long stepCount_ = 0;
  uint64_t nextSerial_ = 1;
  bool layoutChanged_ = false;
  bool insideBulletStep_ = false;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxHull_;     // the dispatcher's for a box and a hull
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxBox_;      // for two boxes
  std::unique_ptr<btCollisionAlgorithmCreateFunc> staticCell_;  // and for two compounds
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<BulletWorld> world_;
  // The shape of a body that has no collider yet: it still falls.
  std::unique_ptr<btEmptyShape> emptyShape_;
  // What rays meet of the static colliders, remade when one joins or leaves.
  std::unique_ptr<StaticRayMesh> rayMesh_;
  bool rayMeshStale_ = true;

  std::vector<Rigidbody*> bodies_;                         // in the order they joined
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // in the order they joined
  std::vector<ColliderRecord*> volumes_;                    // the triggers in the world, as they joined
  // Static boxes and hulls by cell of the ground (declared after the world: they leave it first).
  std::map<std::pair<int, int>, std::unique_ptr<StaticGroup>> staticGroups_;
  StepHookList hooks_;
  TriggerReporter triggers_;
};

}  // namespace physics
