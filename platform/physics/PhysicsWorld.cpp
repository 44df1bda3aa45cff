#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxBoxAlgorithm.h"
#include "platform/physics/BoxHullAlgorithm.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ClosestRay.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticCellAlgorithm.h"
#include "platform/physics/StaticGroup.h"
#include "platform/physics/StaticRayMesh.h"

namespace physics {
namespace {

// Who meets whom in the broadphase. Static pieces only meet dynamic bodies;
// triggers meet bodies (dynamic or kinematic) but neither the static track
// nor other triggers. Rays use the default group and see everything.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

// The order in which colliders are handed to Bullet: the bits of each index
// reversed. Bullet's broadphase tree puts every new leaf beside its nearest
// one, so a track made piece after piece along the road would grow it into a
// chain as deep as the track is long, and loading a level would take time
// quadratic in its size. Spread out like this, neighbours arrive late and the
// tree stays shallow. Nothing of ours depends on Bullet's order: trigger
// reports and a body's colliders keep their own.
std::vector<size_t> spreadOrder(size_t count) {
  int bits = 0;
  while ((size_t{1} << bits) < count) ++bits;
  std::vector<size_t> order;
  order.reserve(count);
  for (size_t index = 0; index < (size_t{1} << bits); ++index) {
    size_t reversed = 0;
    for (int bit = 0; bit < bits; ++bit)
      if (index & (size_t{1} << bit)) reversed |= size_t{1} << (bits - 1 - bit);
    if (reversed < count) order.push_back(reversed);
  }
  return order;
}

// Boxes and hulls make a track; they share a body with their neighbours.
bool groupable(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
}

// Bullet's pools of contact manifolds and pair algorithms, made whole up
// front: its default of 4,096 each holds about 4 MiB. A race of three cars
// keeps at most about 45 manifolds and 80 algorithms at once (all twelve
// levels); past its pool Bullet takes memory from the heap, so a world with
// more cars still works.
std::unique_ptr<btCollisionConfiguration> raceSizedConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  // Ours come from the same pool.
  info.m_customCollisionAlgorithmMaxElementSize =
      static_cast<int>(std::max({sizeof(BoxHullAlgorithm), sizeof(BoxBoxAlgorithm), sizeof(StaticCellAlgorithm)}));
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

Pose colliderPose(const PhysicsCollider& collider) {
  const engine::Transform& t = collider.transform();
  return {t.transformPoint(collider.center()), t.rotation()};
}

}  // namespace

PhysicsWorld::PhysicsWorld(engine::Scene& scene)
    : scene_(&scene),
      configuration_(raceSizedConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      emptyShape_(std::make_unique<btEmptyShape>()),
      rayMesh_(std::make_unique<StaticRayMesh>()) {
  // A body against a static group, both compounds, meets it piece by piece,
  // each pair with its own contacts, as it met the pieces when they stood
  // alone: Bullet's compound-against-compound algorithm loses contacts as the
  // pieces under a car change, and lets it sink into the road. A track's
  // cell meets a body through StaticCellAlgorithm, the same meeting in one
  // pass; any other two compounds (two cars) through Bullet's, nested.
  btCollisionAlgorithmCreateFunc* pieceByPiece =
      configuration_->getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  staticCell_ = std::make_unique<StaticCellAlgorithm::CreateFunc>(*pieceByPiece);
  dispatcher_->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, staticCell_.get());
  // A car's body over the hulls of a bend: Bullet's own algorithm, after a
  // cheap look for the gap it rides at; in a zone's hull, none until the
  // trigger reports.
  boxHull_ = std::make_unique<BoxHullAlgorithm::CreateFunc>(
      *static_cast<btConvexConvexAlgorithm::CreateFunc*>(
          configuration_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE)),
      insideBulletStep_);
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, boxHull_.get());
  dispatcher_->registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxHull_.get());
  // And over the slabs of a straight, or in a checkpoint's box, the same.
  boxBox_ = std::make_unique<BoxBoxAlgorithm::CreateFunc>(insideBulletStep_);
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBox_.get());
  world_->setGravity(btVector3(0, kGravity, 0));
  world_->setInternalTickCallback(&PhysicsWorld::preTick, this, true);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene's objects usually went first; any still here (moved to the
  // scene that outlives loads) are let go so they never reach a dead world.
  while (!colliders_.empty()) removeCollider(*colliders_.back()->collider);
  while (!bodies_.empty()) removeBody(*bodies_.back());
}

PhysicsWorld& PhysicsWorld::of(engine::Scene& scene) { return scene.system<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() { return *world_; }

int PhysicsWorld::collisionObjectCount() const { return world_->getNumCollisionObjects(); }

StepHookId PhysicsWorld::addStepHook(StepPhase phase, StepHook hook) { return hooks_.add(phase, std::move(hook)); }

void PhysicsWorld::removeStepHook(StepHookId id) { hooks_.remove(id); }

// --- membership -----------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& body) {
  if (body.world_ == this) return;
  body.body();  // colliders may join its compound before its first rebuild
  body.world_ = this;
  body.needsRebuild_ = true;
  bodies_.push_back(&body);
  layoutChanged_ = true;  // colliders waiting for it can bind now
}

void PhysicsWorld::removeBody(Rigidbody& body) {
  if (body.world_ != this) return;
  for (const auto& record : colliders_)
    if (record->body == &body) unbind(*record);
  if (body.inWorld_) {
    wakeTouching(*body.body_);
    world_->removeRigidBody(body.body_.get());
  }
  body.inWorld_ = false;
  body.kinematicInWorld_ = false;
  body.needsRebuild_ = true;
  body.world_ = nullptr;
  body.clearQueuedForces();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  layoutChanged_ = true;
}

void PhysicsWorld::addCollider(PhysicsCollider& collider) {
  if (collider.world_ == this) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->order = {collider.object().creationId(), nextSerial_++};
  collider.world_ = this;
  collider.record_ = record.get();
  colliders_.push_back(std::move(record));
  layoutChanged_ = true;
}

void PhysicsWorld::removeCollider(PhysicsCollider& collider) {
  ColliderRecord* record = collider.record_;
  if (collider.world_ != this || !record) return;
  unbind(*record);
  collider.world_ = nullptr;
  collider.record_ = nullptr;
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [&](const auto& r) { return r.get() == record; }),
                   colliders_.end());
}

void PhysicsWorld::colliderChanged(PhysicsCollider& collider) {
  if (!collider.record_) return;
  unbind(*collider.record_);
  layoutChanged_ = true;
}

// --- bringing Bullet up to date --------------------------------------------

void PhysicsWorld::applyChanges() {
  if (layoutChanged_) {
    layoutChanged_ = false;
    for (const size_t index : spreadOrder(colliders_.size())) {
      ColliderRecord& record = *colliders_[index];
      Rigidbody* owner = record.collider->object().getComponentInParent<Rigidbody>();
      if (record.bound && record.body == owner) continue;
      unbind(record);
      bind(record);
    }
  }
  for (Rigidbody* body : bodies_)
    if (body->needsRebuild_) rebuild(*body);
}

void PhysicsWorld::bind(ColliderRecord& record) {
  PhysicsCollider& collider = *record.collider;
  Rigidbody* owner = collider.object().getComponentInParent<Rigidbody>();
  // Below a body that is not in the world (switched off), wait for it.
  if (owner && owner->world_ != this) return;
  record.bound = true;
  record.trigger = collider.isTrigger();
  record.body = owner;
  if (owner && !record.trigger && !collider.convex()) {
    collider.logError("cannot be part of a Rigidbody; it stays out of the world");
    return;
  }
  record.shape = collider.makeShape(collider.transform().lossyScale());
  if (!record.shape) return;
  record.shape->setUserPointer(&record);
  const Pose pose = colliderPose(collider);
  if (owner) record.relative = toBt(owner->transformPose()).inverse() * toBt(pose);

  if (owner && !record.trigger) {
    auto& members = owner->members_;
    const auto at = std::upper_bound(members.begin(), members.end(), &record,
                                     [](const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; });
    members.insert(at, &record);
    owner->needsRebuild_ = true;
    return;
  }
  if (!owner && !record.trigger && groupable(*record.shape)) {
    joinGroup(record, toBt(pose));
    return;
  }
  if (record.trigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(record.shape.get());
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A volume of its own never moves: Bullet need not refresh its bounds
    // every step (a track has hundreds). Bodies still meet it in the broadphase.
    if (!owner) ghost->forceActivationState(DISABLE_SIMULATION);
    record.object = std::move(ghost);
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, record.shape.get());
    record.object = std::make_unique<btRigidBody>(info);
  }
  record.object->setUserPointer(&record);
  record.object->setUserIndex(static_cast<int>(BulletOwner::Collider));
  record.object->setWorldTransform(owner ? toBt(owner->pose()) * record.relative : toBt(pose));
  if (record.trigger) {
    world_->addCollisionObject(record.object.get(), kTriggerGroup, kTriggerMask);
    volumes_.push_back(&record);
    if (owner) world_->addCarried(*record.object);
  } else {
    world_->addRigidBody(static_cast<btRigidBody*>(record.object.get()), kStaticGroup, kStaticMask);
    rayMeshStale_ = true;
  }
}

void PhysicsWorld::joinGroup(ColliderRecord& record, const btTransform& pose) {
  const auto cell = std::make_pair(static_cast<int>(std::floor(pose.getOrigin().x() / StaticGroup::kCellSize)),
                                   static_cast<int>(std::floor(pose.getOrigin().z() / StaticGroup::kCellSize)));
  std::unique_ptr<StaticGroup>& slot = staticGroups_[cell];
  if (!slot) slot = std::make_unique<StaticGroup>();
  StaticGroup& group = *slot;
  group.shape->addChildShape(pose, record.shape.get());
  record.group = &group;
  record.pose = pose;
  refreshGroup(group);
  rayMeshStale_ = true;
}

void PhysicsWorld::leaveGroup(ColliderRecord& record) {
  StaticGroup& group = *record.group;
  if (group.inWorld) wakeTouching(*group.body);
  group.shape->removeChildShape(record.shape.get());
  record.group = nullptr;
  refreshGroup(group);
  rayMeshStale_ = true;
}

void PhysicsWorld::refreshGroup(StaticGroup& group) {
  const bool wanted = group.shape->getNumChildShapes() > 0;
  if (wanted && !group.inWorld) {
    world_->addRigidBody(group.body.get(), kStaticGroup, kStaticMask);
  } else if (!wanted && group.inWorld) {
    world_->removeRigidBody(group.body.get());
  } else if (wanted) {
    world_->updateSingleAabb(group.body.get());
  }
  group.inWorld = wanted;
}

void PhysicsWorld::unbind(ColliderRecord& record) {
  triggers_.forget(record);
  if (record.group) leaveGroup(record);
  if (record.object) {
    wakeTouching(*record.object);
    world_->removeCollisionObject(record.object.get());
    if (record.trigger) volumes_.erase(std::remove(volumes_.begin(), volumes_.end(), &record), volumes_.end());
    if (record.body) world_->removeCarried(*record.object);
    if (!record.body && !record.trigger) rayMeshStale_ = true;
  }
  if (record.body && record.shape && !record.object) {
    auto& members = record.body->members_;
    members.erase(std::remove(members.begin(), members.end(), &record), members.end());
    record.body->compound_->removeChildShape(record.shape.get());
    record.body->needsRebuild_ = true;
  }
  record.object.reset();
  record.shape.reset();
  record.body = nullptr;
  record.bound = false;
}

void PhysicsWorld::rebuild(Rigidbody& body) {
  btRigidBody& rb = body.body();
  // A dynamic body keeps its simulated pose; anything else starts from its transform.
  const bool keepPose = body.simulated();
  if (body.inWorld_) {
    wakeTouching(rb);
    world_->removeRigidBody(&rb);
  }
  const Pose objectPose = keepPose ? body.current_ : body.transformPose();

  body.centerInBody_ = body.centerOfMass_ * body.transform().lossyScale();
  btCompoundShape& compound = *body.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const btTransform fromCentre(btQuaternion::getIdentity(), toBt(-body.centerInBody_));
  for (ColliderRecord* member : body.members_) compound.addChildShape(fromCentre * member->relative, member->shape.get());
  const bool empty = compound.getNumChildShapes() == 0;
  rb.setCollisionShape(empty ? static_cast<btCollisionShape*>(emptyShape_.get()) : &compound);
  btVector3 reachCentre;
  btScalar reachRadius;
  rb.getCollisionShape()->getBoundingSphere(reachCentre, reachRadius);
  body.reachCentre_ = toGlm(reachCentre);
  body.reachRadius_ = reachRadius;

  // Without a collider there is nothing to turn: the body only falls.
  btVector3 inertia(0, 0, 0);
  if (!body.kinematic_ && !empty) compound.calculateLocalInertia(body.mass_, inertia);
  rb.setMassProps(body.kinematic_ ? 0.f : body.mass_, inertia);
  // setMassProps marks a massless body static; a kinematic one is not.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  rb.setMotionState(body.kinematic_ ? body.transformReader() : nullptr);
  // Kinematic bodies must stay awake to keep following their transform.
  rb.forceActivationState(body.kinematic_ || !body.canSleep_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rb.setDeactivationTime(0.f);
  rb.updateInertiaTensor();
  rb.setDamping(body.linearDamping_, body.angularDamping_);
  const btTransform frame = toBt(body.bodyFrame(objectPose));
  rb.setWorldTransform(frame);
  rb.setInterpolationWorldTransform(frame);
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  // Adding the body again is what gives it back gravity after a kinematic spell.
  if (body.kinematic_)
    world_->addRigidBody(&rb, kKinematicGroup, kKinematicMask);
  else
    world_->addRigidBody(&rb, kDynamicGroup, kDynamicMask);

  body.inWorld_ = true;
  body.kinematicInWorld_ = body.kinematic_;
  body.needsRebuild_ = false;
  body.current_ = body.previous_ = objectPose;
  if (!keepPose) body.written_ = objectPose;
}

void PhysicsWorld::wakeTouching(const btCollisionObject& leaving) {
  // Bullet leaves bodies asleep on a support that disappears; they would float.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* contact = dispatcher_->getManifoldByIndexInternal(i);
    if (contact->getBody0() == &leaving) const_cast<btCollisionObject*>(contact->getBody1())->activate(true);
    if (contact->getBody1() == &leaving) const_cast<btCollisionObject*>(contact->getBody0())->activate(true);
  }
}

void PhysicsWorld::teleportMovedBodies() {
  for (Rigidbody* body : bodies_) {
    if (!body->simulated()) continue;
    const Pose now = body->transformPose();
    if (now == body->written_) continue;
    body->current_ = body->previous_ = body->written_ = now;
    btRigidBody& rb = *body->body_;
    const btTransform frame = toBt(body->bodyFrame(now));
    rb.setWorldTransform(frame);
    rb.setInterpolationWorldTransform(frame);
    rb.activate(true);
    world_->updateSingleAabb(&rb);
  }
}

void PhysicsWorld::writeBack(Rigidbody& body, const Pose& pose) {
  body.transform().setPositionAndRotation(pose.position, pose.rotation);
  // Read back, so the next comparison sees exactly what the transform holds.
  body.written_ = body.transformPose();
}

// --- the frame and the step -------------------------------------------------

void PhysicsWorld::beforePhysicsSteps() {
  applyChanges();
  teleportMovedBodies();
  for (Rigidbody* body : bodies_)
    if (body->simulated() && body->written_ != body->current_) writeBack(*body, body->current_);
}

void PhysicsWorld::physicsStep(float step) {
  applyChanges();
  teleportMovedBodies();
  insideBulletStep_ = true;
  world_->stepSimulation(step, 0);
  insideBulletStep_ = false;
  ++stepCount_;
  afterStep();
  hooks_.run(StepPhase::AfterStep, step);
  applyChanges();  // the step's hooks may have switched colliders on or off
  triggers_.report(*world_);
}

void PhysicsWorld::preTick(btDynamicsWorld* world, float step) {
  PhysicsWorld& self = *static_cast<PhysicsWorld*>(world->getWorldUserInfo());
  self.hooks_.run(StepPhase::BeforeStep, step);
  // Bullet clears forces at the end of every step, so they go in here, once.
  for (Rigidbody* body : self.bodies_)
    if (body->inWorld_) body->applyQueuedForces(step);
}

void PhysicsWorld::afterStep() {
  for (Rigidbody* body : bodies_) {
    if (!body->inWorld_) continue;
    const Pose pose = body->objectPose(toPose(body->body_->getWorldTransform()));
    if (body->kinematicInWorld_) {
      body->current_ = body->previous_ = pose;
    } else {
      body->previous_ = body->current_;
      body->current_ = pose;
      writeBack(*body, pose);
    }
  }
  for (btCollisionObject* volume : world_->carried()) {
    const ColliderRecord& record = *static_cast<const ColliderRecord*>(volume->getUserPointer());
    volume->setWorldTransform(toBt(record.body->current_) * record.relative);
  }
}

void PhysicsWorld::afterPhysicsSteps(double accumulatedFraction) {
  teleportMovedBodies();
  const float t = static_cast<float>(std::clamp(accumulatedFraction, 0.0, 1.0));
  for (Rigidbody* body : bodies_) {
    if (!body->simulated() || !body->interpolation_) continue;
    writeBack(*body, {glm::mix(body->previous_.position, body->current_.position, t),
                      glm::slerp(body->previous_.rotation, body->current_.rotation, t)});
  }
}

// --- queries --------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, TriggerQuery triggers, const Rigidbody* ignore) {
  const float length = glm::length(direction);
  if (!std::isfinite(origin.x + origin.y + origin.z) || !std::isfinite(length) || length < 1e-6f ||
      std::isnan(maxDistance)) {
    engine::Log::error("raycast needs a finite origin and a non-zero finite direction");
    return std::nullopt;
  }
  if (!(maxDistance > 0.f)) return std::nullopt;
  // Inside Bullet's step (a BeforeStep hook) the world must keep its shape.
  if (!insideBulletStep_) {
    applyChanges();
    teleportMovedBodies();
  }
  const glm::vec3 end = origin + direction / length * std::min(maxDistance, 1e7f);
  if (rayMeshStale_) {
    rayMesh_->rebuild(colliders_);
    rayMeshStale_ = false;
  }
  // The static track first, as one mesh; then the few objects that move or
  // that the mesh does not hold, each only when its bounds reach the ray.
  ClosestRay ray(toBt(origin), toBt(end), triggers == TriggerQuery::Hit, ignore ? ignore->body_.get() : nullptr);
  rayMesh_->cast(ray);
  for (const btCollisionObject* piece : rayMesh_->apart()) ray.test(*piece);
  // A body's ball, turned with it, stays within its reach of the body's
  // origin: that ball is asked, with no turning of the centre for every ray.
  for (const Rigidbody* body : bodies_)
    if (body->inWorld_ && ray.passesNear(body->body_->getWorldTransform().getOrigin(),
                                         body->reachRadius_ + glm::length(body->reachCentre_)))
      ray.test(*body->body_);
  if (triggers == TriggerQuery::Hit)
    for (const ColliderRecord* volume : volumes_) ray.test(*volume->object);
  if (!ray.hit()) return std::nullopt;

  RaycastHit hit;
  hit.point = toGlm(ray.m_hitPointWorld);
  hit.normal = glm::normalize(toGlm(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * glm::length(end - origin);
  if (ColliderRecord* record = ray.hitRecord()) {
    hit.collider = record->collider;
    hit.rigidbody = record->body;
  }
  return hit;
}

}  // namespace physics
