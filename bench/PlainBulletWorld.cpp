/*
 * Copies a scene's solid static boxes and hulls twice, as Bullet bodies for the chassis to hit and
 * into one triangle mesh for the wheel rays. Cars added afterwards are box chassis carrying stock
 * raycast vehicles, registered as actions so that Bullet updates them inside its own step. Each
 * step first takes the driver's inputs and the drag, then advances the world once. Bodies,
 * vehicles and shapes are owned here, while Bullet holds plain pointers to them.
 */
#include "bench/PlainBulletWorld.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarWheels.h"

namespace {

// Seconds per step, so 50 steps make one second of racing.
constexpr float kStep = 0.02f;

template <typename T>
const T* solidStatic(const engine::SceneObject& object) {
  const T* collider = object.getComponent<T>();
  if (!collider || !collider->enabled() || collider->isTrigger()) return nullptr;
  return object.getComponentInParent<physics::Rigidbody>() ? nullptr : collider;
}

}  // namespace

class PlainBulletWorld::MeshRaycaster : public btVehicleRaycaster {
 public:
  explicit MeshRaycaster(const physics::StaticRayMesh& mesh) : mesh_(mesh) {}

  // The fraction runs from 0 at the ray's start to 1 at its end: a hit at 0.6 on a 1 m ray lies
  // 0.6 m along it. Null means the wheel touches nothing.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const auto hit = mesh_.cast(from, to);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit->fraction);
    result.m_hitNormalInWorld = hit->normal;
    result.m_distFraction = hit->fraction;
    return const_cast<physics::StaticRayMesh*>(&mesh_);  // the vehicle only asks whether it hit
  }

 private:
  const physics::StaticRayMesh& mesh_;
};

PlainBulletWorld::PlainBulletWorld(const engine::Scene& scene, float catchFloorBelow)
    : raycaster_(std::make_unique<MeshRaycaster>(mesh_)) {
  world_.setGravity(btVector3(0.f, -9.81f, 0.f));
  // Bullet's own switch for worlds whose static objects never move.
  world_.setForceUpdateAllAabbs(false);
  mesh_.clear();
  float lowest = std::numeric_limits<float>::max();
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    const engine::Transform& t = object->transform();
    const glm::vec3 scale = t.lossyScale();
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 centre(0.f);
    if (const auto* box = solidStatic<physics::BoxCollider>(*object)) {
      // Bullet takes half extents, and abs keeps them positive under a mirrored scale: size 4 at
      // scale -2 gives 8, then 4.
      shape = std::make_unique<btBoxShape>(physics::toBt(glm::abs(box->size() * scale) * 0.5f));
      centre = box->center();
    } else if (const auto* hull = solidStatic<physics::ConvexHullCollider>(*object)) {
      auto made = std::make_unique<btConvexHullShape>();
      // A Bullet pose carries no scale, so the points are scaled here. Passing false puts off the
      // bounds, which are worked out once after the last point.
      for (const glm::vec3& p : hull->points()) made->addPoint(physics::toBt(p * scale), false);
      made->recalcLocalAabb();
      made->optimizeConvexHull();
      shape = std::move(made);
      centre = hull->center();
    }
    if (!shape) continue;
    const btTransform pose(physics::toBt(t.rotation()), physics::toBt(t.transformPoint(centre)));
    btVector3 min, max;
    shape->getAabb(pose, min, max);
    low = glm::min(low, physics::toGlm(min));
    high = glm::max(high, physics::toGlm(max));
    lowest = std::min(lowest, min.y());
    // The mesh reads the shape before the next line moves it away.
    mesh_.add(*shape, pose, nullptr);
    addStatic(std::move(shape), pose);
  }
  mesh_.build();
  // Without any copied static, lowest keeps its starting value and no floor is made. Otherwise,
  // with the lowest point at -3 and a drop of 20, the slab is centred at -23 and its top is at
  // -22. It reaches 200 m past the track on each side and is not in the ray mesh, so only chassis
  // meet it.
  if (catchFloorBelow > 0.f && lowest < std::numeric_limits<float>::max()) {
    const glm::vec3 half = (high - low) * 0.5f + glm::vec3(200.f, 0.f, 200.f);
    const glm::vec3 centre = (high + low) * 0.5f;
    addStatic(std::make_unique<btBoxShape>(btVector3(half.x, 1.f, half.z)),
              btTransform(btQuaternion::getIdentity(), btVector3(centre.x, lowest - catchFloorBelow, centre.z)));
  }
  // As a loader would: let the broadphase move the statics, added in track
  // order, into its tree of things that never move, then balance that tree
  // once. Left alone it grows into a chain as long as the track, and every
  // step walks it.
  for (int i = 0; i <= btDbvtBroadphase::STAGECOUNT; ++i) broadphase_.calculateOverlappingPairs(&dispatcher_);
  broadphase_.optimize();
}

// Members are destroyed in reverse order, which frees cars and statics before the world. They are
// taken out of it first, so that its own destructor finds no pointers to freed bodies.
PlainBulletWorld::~PlainBulletWorld() {
  for (Car& car : cars_) {
    world_.removeAction(car.vehicle.get());
    world_.removeRigidBody(car.body.get());
  }
  for (auto& body : statics_) world_.removeRigidBody(body.get());
}

// Zero mass is what makes the body static. Moving the shape into shapes_ moves only its owner, so
// the body's pointer to it stays good.
void PlainBulletWorld::addStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape.get());
  info.m_startWorldTransform = pose;
  statics_.push_back(std::make_unique<btRigidBody>(info));
  world_.addRigidBody(statics_.back().get());
  shapes_.push_back(std::move(shape));
}

// Bullet puts a body's origin at its centre of mass, so the box is shifted by -centre inside the
// compound and the body by +centre in the car's frame. With a centre of -0.2 the two cancel, and
// the box still sits at the given position.
void PlainBulletWorld::addCar(const vehicle::CarTuning& spec, const glm::vec3& position, const glm::quat& rotation) {
  const float centre = vehicle::CarWheels::centreOfMassY(spec);
  shapes_.push_back(std::make_unique<btBoxShape>(physics::toBt(spec.halfExtents)));
  auto compound = std::make_unique<btCompoundShape>();
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -centre, 0.f)), shapes_.back().get());
  btVector3 inertia;
  compound->calculateLocalInertia(spec.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(spec.mass, nullptr, compound.get(), inertia);
  info.m_startWorldTransform =
      btTransform(physics::toBt(rotation), physics::toBt(position + rotation * glm::vec3(0.f, centre, 0.f)));
  info.m_angularDamping = 0.05f;
  shapes_.push_back(std::move(compound));

  Car car{spec, std::make_unique<btRigidBody>(info), nullptr};
  // A car left to fall asleep at rest would not respond to engine force.
  car.body->setActivationState(DISABLE_DEACTIVATION);
  world_.addRigidBody(car.body.get());
  btRaycastVehicle::btVehicleTuning tuning;
  car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), raycaster_.get());
  // Right is x, up is y and forward is z, the axes by which drivers work out steering.
  car.vehicle->setCoordinateSystem(0, 1, 2);
  vehicle::CarWheels::add(*car.vehicle, spec);
  world_.addAction(car.vehicle.get());
  cars_.push_back(std::move(car));
}

void PlainBulletWorld::step(const Driver& drive) {
  for (int i = 0; i < carCount(); ++i) {
    Car& car = cars_[i];
    drive(i, *car.vehicle);
    // Air drag keeps the speeds in the range the game's cars drive at.
    const btVector3 velocity = car.body->getLinearVelocity();
    // Drag grows with the square of speed: at 20 m/s and a factor of 0.4 it is 160 N, at 40 m/s
    // 640 N.
    car.body->applyCentralForce(-velocity * velocity.length() * car.spec.aeroDrag);
  }
  // With zero substeps Bullet advances by exactly this one step, without splitting or
  // interpolating, so step counts compare directly.
  world_.stepSimulation(kStep, 0);
}
