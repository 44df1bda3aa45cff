#pragma once
// The race's rule inside the chase camera, run every frame before it places
// itself: the player's zone flags and the car's climb pull the view in, lift
// it, lower it or pull it back, a fixed step a frame.
namespace vehicle {
class ChaseCamera;
}

namespace race {

constexpr float kCameraStep = 0.2f;
// The car's quaternion x below this: it is climbing steeply (about 19.6 degrees nose up).
constexpr float kClimbQuaternionX = -0.17f;

void cameraZoneRule(vehicle::ChaseCamera& camera);

}  // namespace race
