#pragma once
// The four wheels of a car on a Bullet ray-cast vehicle, from its spec:
// front left, front right, rear left, rear right. Shared by the
// VehicleController and the benchmark's plain Bullet loop, so both drive the
// very same car.
class btRaycastVehicle;

namespace vehicle {

struct CarTuning;

class CarWheels {
 public:
  static constexpr int kCount = 4;
  static constexpr float kGravity = 9.81f;

  // Expects a vehicle with the coordinate system X right, Y up, Z forward.
  static void add(btRaycastVehicle& vehicle, const CarTuning& spec);
  // Where the body's centre of mass sits in the object's (the box centre's) frame.
  static float centreOfMassY(const CarTuning& spec);
};

}  // namespace vehicle
