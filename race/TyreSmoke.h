#pragma once
// Tyre smoke: soft puffs the rear tyres give off while they slide, rising,
// swelling and fading over a second or two. It sits on a child of the car
// drawn with a see-through material, keeps that child at the world's origin
// and rebuilds its mesh of puffs facing the main camera every drawn frame a
// puff lives. The puffs themselves live on whether or not frames are drawn.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/engine/Weak.h"

namespace render {
class Camera;
}

namespace physics {
class Rigidbody;
}
namespace vehicle {
class VehicleController;
}

namespace race {

class TyreSmoke : public engine::Component {
 public:
  static constexpr float kLife = 1.6f;      // seconds a puff lasts
  static constexpr float kEvery = 0.06f;    // seconds between puffs from a sliding tyre
  static constexpr size_t kMaxPuffs = 40;

  size_t puffs() const { return puffs_.size(); }

 protected:
  void onLateUpdate() override;
  void onPrepareDraw() override;

 private:
  struct Puff {
    glm::vec3 position;
    float age;
    float strength;
  };
  void rebuild();

  std::vector<Puff> puffs_;
  float sinceLast_ = 0.f;
  engine::Weak<render::Camera> camera_;
  engine::Neighbour<vehicle::VehicleController> controller_;  // of the car
  engine::Neighbour<physics::Rigidbody> body_;
};

}  // namespace race
