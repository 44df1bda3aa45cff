#pragma once
// The race's rule inside the chase camera, every frame it sits behind the
// car: a boost widens the view a fixed step a frame up to just past 110
// degrees; without one the view is back at 60 at once.
namespace vehicle {
class ChaseCamera;
}

namespace race {

constexpr float kPlainFieldOfView = 60.f;
constexpr float kBoostFieldOfViewStep = 4.f;
// The view widens while it is below this.
constexpr float kBoostFieldOfViewCeiling = 110.f;

void boostFieldOfViewRule(vehicle::ChaseCamera& camera);

}  // namespace race
