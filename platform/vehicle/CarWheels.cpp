#include "platform/vehicle/CarWheels.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/CarTuning.h"

namespace vehicle {
namespace {

// The suspension may push with this many times the car's weight per wheel
// before Bullet caps it; a hard landing needs far more than the weight.
constexpr float kSuspensionForceCap = 12.f;

}  // namespace

float CarWheels::centreOfMassY(const CarTuning& spec) { return -spec.centreOfMassDrop; }

void CarWheels::add(btRaycastVehicle& vehicle, const CarTuning& spec) {
  btRaycastVehicle::btVehicleTuning tuning;
  const btVector3 down(0.f, -1.f, 0.f);
  const btVector3 axle(-1.f, 0.f, 0.f);
  // Mounts are given from the box centre; Bullet wants them from the centre of mass.
  const float mountY = spec.wheelMountY - centreOfMassY(spec);
  const struct {
    float x, z;
    bool front;
  } mounts[kCount] = {{-spec.wheelHalfTrack, spec.wheelFrontZ, true},
                      {spec.wheelHalfTrack, spec.wheelFrontZ, true},
                      {-spec.wheelHalfTrack, spec.wheelRearZ, false},
                      {spec.wheelHalfTrack, spec.wheelRearZ, false}};
  for (const auto& mount : mounts) {
    btWheelInfo& wheel = vehicle.addWheel(btVector3(mount.x, mountY, mount.z), down, axle, spec.suspensionRest,
                                          spec.wheelRadius, tuning, mount.front);
    wheel.m_suspensionStiffness = spec.suspensionStiffness;
    wheel.m_wheelsDampingCompression = spec.dampingCompression;
    wheel.m_wheelsDampingRelaxation = spec.dampingRelaxation;
    wheel.m_frictionSlip = spec.grip;
    wheel.m_rollInfluence = spec.rollInfluence;
    wheel.m_maxSuspensionTravelCm = spec.suspensionTravel * 100.f;
    // Bullet multiplies the spring force by the mass but not its cap.
    wheel.m_maxSuspensionForce = spec.mass * kGravity * kSuspensionForceCap;
  }
}

}  // namespace vehicle
