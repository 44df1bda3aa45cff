#pragma once
// Whether a car's tyres are sliding this frame, and where its rear tyres
// touch the road: sideways faster than grip allows, locked by the handbrake
// at speed, or braking hard. Smoke and skid marks come from there.
#include <array>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
namespace physics {
class Rigidbody;
}
namespace vehicle {
class VehicleController;
}

namespace race {

struct WheelSlip {
  static constexpr float kSidewaysSpeed = 4.f;   // m/s across the car's heading
  static constexpr float kHandbrakeSpeed = 8.f;  // m/s with the handbrake on
  static constexpr float kBrakingSpeed = 15.f;   // m/s under a hard brake

  bool sliding = false;
  float strength = 0.f;  // 0..1, how hard
  std::array<glm::vec3, 2> rearContacts{};  // world points under the rear tyres, left and right, while sliding
  glm::vec3 up{0.f, 1.f, 0.f};              // the car's

  // Of the car with its controller and body; nothing slides without them.
  static WheelSlip of(const engine::SceneObject& car, const vehicle::VehicleController* controller,
                      const physics::Rigidbody* body);
};

}  // namespace race
