#include "platform/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarWheels.h"
#include "platform/vehicle/GroundRaycaster.h"

namespace vehicle {

namespace {

constexpr float kGravity = CarWheels::kGravity;
// Below this forward speed (m/s) a held brake pedal drives backwards.
constexpr float kReverseBelow = 1.f;
// A rolling car without throttle or brake slows by this much of its weight.
constexpr float kCoastingDrag = 0.02f;
// The car levels itself only this far (m) above the ground and higher.
constexpr float kAirClearance = 1.5f;
// The levelling torque in the air never exceeds this (rad/s^2).
constexpr float kMaxAirAngularAccel = 14.f;

// The lesser of what the torque and what the power can push with.
float driveForce(const CarTuning& spec, float speed) {
  const float fromTorque = spec.engineTorque / spec.wheelRadius;
  const float fromPower = spec.enginePower / std::max(std::abs(speed), 1.f);
  return std::min(fromTorque, fromPower);
}

}  // namespace

VehicleController::VehicleController(CarTuning spec)
    : spec_(std::move(spec)), nitroEnabled_(spec_.nitroEnabled), nitroConsumption_(spec_.nitroConsumption) {}

VehicleController::~VehicleController() { detach(); }

void VehicleController::setThrottle(float amount) { throttle_ = std::clamp(amount, 0.f, 1.f); }
void VehicleController::setBrake(float amount) { brake_ = std::clamp(amount, 0.f, 1.f); }
void VehicleController::setSteering(float amount) { steering_ = std::clamp(amount, -1.f, 1.f); }
void VehicleController::setNitroGauge(float gauge) { nitroGauge_ = std::clamp(gauge, 0.f, kNitroFull); }

float VehicleController::driveMultiplier() const {
  return nitroEnabled_ && nitroGauge_ > kNitroReserve && throttle_ >= 0.5f ? boost_ : 1.f;
}

VehicleController::NitroStep VehicleController::manualNitroStep() {
  if (!nitroEnabled_) return NitroStep::Idle;
  if (boost_ > 1.5f && nitroGauge_ > kNitroReserve) {
    setNitroGauge(nitroGauge_ - nitroConsumption_ * engine().time().deltaTime());
    restartNitroRegen();
    return NitroStep::Draining;
  }
  if (nitroGauge_ <= kNitroReserve) {
    boost_ = 1.f;
    nitroGauge_ = kNitroFull;
    stopNitroSound();
    return NitroStep::Spent;
  }
  return NitroStep::Idle;
}

void VehicleController::playNitroSound() {
  if (audio::AudioSource* sound = nitroSound_.get(); sound && !sound->isPlaying()) sound->play();
}

void VehicleController::stopNitroSound() {
  if (audio::AudioSource* sound = nitroSound_.get(); sound && sound->isPlaying()) sound->stop();
}

physics::Rigidbody* VehicleController::rigidbody() const { return body_.get(); }

float VehicleController::speedKmh() const {
  const physics::Rigidbody* body = rigidbody();
  return body ? glm::length(body->velocity()) * 3.6f : 0.f;
}

float VehicleController::forwardSpeed() const {
  const physics::Rigidbody* body = rigidbody();
  return body ? glm::dot(body->velocity(), body->rotation() * glm::vec3(0.f, 0.f, 1.f)) : 0.f;
}

bool VehicleController::wheelOnGround(int wheel) const {
  return vehicle_ && vehicleInWorld_ && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

bool VehicleController::wheelLocalPose(int wheel, glm::vec3& position, glm::quat& rotation) const {
  const physics::Rigidbody* body = rigidbody();
  if (!vehicle_ || !vehicleInWorld_ || !body || wheel < 0 || wheel >= kWheelCount) return false;
  // From what the last step left, in the chassis' own frame: Bullet's wheel
  // transform update would also clear the ray results (contact, hard point)
  // that the next step's downforce and anti-roll read, and drawing must
  // change nothing. The simulation's pose, not the drawn one, so the wheel
  // rides the chassis exactly however the drawing interpolates between steps.
  const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
  const physics::Pose bodyPose = body->pose();
  const btTransform chassis = vehicle_->getChassisWorldTransform();
  static_assert(kWheelPoseSourceBytes == sizeof(glm::vec3) + sizeof(glm::quat) + sizeof(btTransform) +
                                           3 * sizeof(btVector3) + 3 * sizeof(btScalar),
                "the bytes a wheel's pose is worked out from");
  std::array<unsigned char, kWheelPoseSourceBytes> source;
  size_t filled = 0;
  const auto add = [&](const auto& value) {
    std::memcpy(source.data() + filled, &value, sizeof value);
    filled += sizeof value;
  };
  add(bodyPose.position);
  add(bodyPose.rotation);
  add(chassis);
  add(info.m_wheelDirectionCS);
  add(info.m_wheelAxleCS);
  add(info.m_chassisConnectionPointCS);
  add(info.m_steering);
  add(info.m_rotation);
  add(info.m_raycastInfo.m_suspensionLength);
  WheelPose& kept = wheelPoses_[wheel];
  if (kept.known && kept.source == source) {
    position = kept.position;
    rotation = kept.rotation;
    return true;
  }
  const btVector3 up = -info.m_wheelDirectionCS;
  const btVector3& right = info.m_wheelAxleCS;
  const btVector3 forward = up.cross(right).normalized();
  const btMatrix3x3 upright(-right.x(), up.x(), forward.x(), -right.y(), up.y(), forward.y(), -right.z(), up.z(),
                            forward.z());
  const btMatrix3x3 turned = btMatrix3x3(btQuaternion(up, info.m_steering)) *
                             btMatrix3x3(btQuaternion(right, -info.m_rotation)) * upright;
  const btTransform inChassis(turned, info.m_chassisConnectionPointCS +
                                          info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength);
  const btTransform chassisInObject = physics::toBt(bodyPose).inverse() * chassis;
  const physics::Pose local = physics::toPose(chassisInObject * inChassis);
  position = local.position;
  rotation = local.rotation;
  kept = {true, source, position, rotation};
  return true;
}

int VehicleController::wheelsOnGround() const {
  int count = 0;
  for (int wheel = 0; wheel < kWheelCount; ++wheel) count += wheelOnGround(wheel) ? 1 : 0;
  return count;
}

float VehicleController::steeringLock() const {
  const float fade = std::clamp(std::abs(forwardSpeed()) / spec_.steerFadeSpeed, 0.f, 1.f);
  return glm::radians(spec_.steerLockDegrees + (spec_.steerLockAtSpeedDegrees - spec_.steerLockDegrees) * fade);
}

bool VehicleController::manualReset() {
  physics::Rigidbody* body = rigidbody();
  if (!body || body->isKinematic() || speedKmh() >= kResetSpeedLimit) return false;
  placeAt(body->position() + glm::vec3(0.f, kResetLift, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  return true;
}

void VehicleController::placeAt(const glm::vec3& position, const glm::quat& rotation) {
  transform().setPositionAndRotation(position, rotation);
  if (physics::Rigidbody* body = rigidbody(); body && !body->isKinematic()) {
    body->setVelocity(glm::vec3(0.f));
    body->setAngularVelocity(glm::vec3(0.f));
  }
  wheelAngle_ = 0.f;
  if (vehicle_) {
    vehicle_->resetSuspension();
    for (int wheel = 0; wheel < kWheelCount; ++wheel) {
      vehicle_->setSteeringValue(0.f, wheel);
      vehicle_->getWheelInfo(wheel).m_deltaRotation = 0.f;
    }
  }
}

// The Rigidbody may join the object after this component; by the first frame it must be there.
void VehicleController::onEnable() {
  if (object().getComponent<physics::Rigidbody>()) attach();
}

void VehicleController::onStart() {
  if (vehicle_) return;
  if (object().getComponent<physics::Rigidbody>())
    attach();
  else
    engine::Log::error("VehicleController on \"" + object().name() + "\" needs a Rigidbody on the same object");
}

void VehicleController::onDisable() { detach(); }

void VehicleController::attach() {
  physics::Rigidbody* body = object().getComponent<physics::Rigidbody>();
  body_.reset(body);
  body->setMass(spec_.mass);
  body->setCenterOfMass({0.f, CarWheels::centreOfMassY(spec_), 0.f});
  world_ = &physics::PhysicsWorld::of(object().scene());
  raycaster_ = std::make_unique<GroundRaycaster>(*world_, *body);

  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body->body(), raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  CarWheels::add(*vehicle_, spec_);
  vehicleInWorld_ = false;
  followKinematicSwitch();
}

void VehicleController::detach() {
  if (vehicle_ && vehicleInWorld_ && world_) world_->dynamicsWorld().removeAction(vehicle_.get());
  vehicleInWorld_ = false;
  vehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
  body_.reset();
}

void VehicleController::followKinematicSwitch() {
  // A kinematic body has no mass, and Bullet's suspension divides by it.
  const physics::Rigidbody* body = rigidbody();
  const bool wanted = body && !body->isKinematic() && body->isActiveAndEnabled();
  if (wanted == vehicleInWorld_) return;
  if (wanted) {
    world_->dynamicsWorld().addAction(vehicle_.get());
    vehicle_->resetSuspension();
  } else {
    world_->dynamicsWorld().removeAction(vehicle_.get());
  }
  vehicleInWorld_ = wanted;
}

void VehicleController::onPhysicsStep() {
  if (!vehicle_) return;
  followKinematicSwitch();
  if (!vehicleInWorld_) return;
  const float step = engine().time().fixedDeltaTime();
  updateNitroRegen(step);
  applyDrive(step);
  if (afterDrive) afterDrive(*this);
  applyBodyForces();
}

void VehicleController::updateNitroRegen(float step) {
  nitroRegenTimer_ += step;
  if (nitroRegenTimer_ >= kNitroRegenDelay) setNitroGauge(nitroGauge_ + kNitroRegenRate * step);
}

void VehicleController::applyDrive(float step) {
  const float speed = forwardSpeed();
  // The wheels turn towards the wanted angle at a limited rate, like hands on a wheel.
  const float wanted = steering_ * steeringLock();
  const float turn = spec_.steerRate * glm::radians(spec_.steerLockDegrees) * step;
  wheelAngle_ += std::clamp(wanted - wheelAngle_, -turn, turn);

  float engineForce = 0.f;
  float brakeForce = 0.f;
  if (brake_ > 0.f && throttle_ <= 0.f && speed < kReverseBelow)
    engineForce = -brake_ * spec_.reverseFraction * driveForce(spec_, speed);
  else if (brake_ > 0.f)
    brakeForce = brake_ * spec_.brakeForce;
  else if (throttle_ > 0.f)
    engineForce = throttle_ * driveForce(spec_, speed) * driveMultiplier();
  else
    brakeForce = kCoastingDrag * spec_.mass * kGravity;

  // Bullet ignores a wheel's brake while it has engine force, and takes the
  // brake as the most impulse the wheel may give in one step.
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    const bool front = wheel < 2;
    const bool held = handbrake_ && !front;
    vehicle_->setSteeringValue(front ? wheelAngle_ : 0.f, wheel);
    vehicle_->applyEngineForce(held ? 0.f : engineForce / kWheelCount, wheel);
    const float wheelBrake = held ? spec_.handbrakeForce / 2.f : brakeForce / kWheelCount;
    vehicle_->setBrake(wheelBrake * step, wheel);
  }
  if (engineForce != 0.f || steering_ != 0.f) rigidbody()->body().activate(true);
}

void VehicleController::applyBodyForces() {
  physics::Rigidbody& body = *rigidbody();
  const glm::vec3 velocity = body.velocity();
  const float speed = glm::length(velocity);
  body.addForce(-velocity * speed * spec_.aeroDrag);
  const int grounded = wheelsOnGround();
  if (grounded >= 2) {
    const glm::vec3 up = body.rotation() * glm::vec3(0.f, 1.f, 0.f);
    body.addForce(-up * speed * speed * spec_.downforce);
  }
  applyAntiRoll(body, 0, 1);
  applyAntiRoll(body, 2, 3);
  if (grounded == 0 && clearOfGround(body)) levelInAir(body);
}

void VehicleController::applyAntiRoll(physics::Rigidbody& body, int left, int right) {
  const btWheelInfo& l = vehicle_->getWheelInfo(left);
  const btWheelInfo& r = vehicle_->getWheelInfo(right);
  if (!l.m_raycastInfo.m_isInContact || !r.m_raycastInfo.m_isInContact) return;
  // The more compressed side is lifted and the other pressed down, as a bar
  // twisting between them would; the pair adds no net force, only a torque.
  const float compressionDifference = r.m_raycastInfo.m_suspensionLength - l.m_raycastInfo.m_suspensionLength;
  const float force = spec_.antiRoll * compressionDifference;
  const glm::vec3 up = body.rotation() * glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 leftToRight = physics::toGlm(r.m_raycastInfo.m_hardPointWS - l.m_raycastInfo.m_hardPointWS);
  body.addTorque(glm::cross(-leftToRight, up * force));
}

bool VehicleController::clearOfGround(const physics::Rigidbody& body) const {
  // A car lying on its side or roof has no wheel down either, but it is not flying.
  return !world_->raycast(body.position(), glm::vec3(0.f, -1.f, 0.f), kAirClearance, physics::TriggerQuery::Skip,
                          &body);
}

void VehicleController::levelInAir(physics::Rigidbody& body) {
  const glm::quat rotation = body.rotation();
  const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 worldUp(0.f, 1.f, 0.f);
  glm::vec3 axis = glm::cross(up, worldUp);
  const float sine = glm::length(axis);
  const float angle = std::atan2(sine, glm::dot(up, worldUp));
  // Upside down the cross product vanishes: roll back over along the car's length.
  axis = sine > 1e-3f ? axis / sine : rotation * glm::vec3(0.f, 0.f, 1.f);
  glm::vec3 spin = body.angularVelocity();
  spin -= worldUp * glm::dot(spin, worldUp);  // the heading stays free
  const float stiffness = spec_.airLevelling;
  glm::vec3 accel = axis * (stiffness * angle) - spin * (2.f * std::sqrt(stiffness));
  const float size = glm::length(accel);
  if (size > kMaxAirAngularAccel) accel *= kMaxAirAngularAccel / size;
  body.addTorque(accel, physics::ForceMode::Acceleration);
}

}  // namespace vehicle
