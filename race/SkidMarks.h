#pragma once
// Skid marks: dark strips the rear tyres leave on the road while they slide,
// which stay where they were laid until newer ones take their place. It sits
// on a child of the car drawn with a see-through material and keeps that
// child at the world's origin, where its mesh of strips lies in world space.
// The strips are laid every frame; the mesh is made again only when a frame
// is drawn after they changed.
#include <deque>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"

namespace physics {
class Rigidbody;
}
namespace vehicle {
class VehicleController;
}

namespace race {

class SkidMarks : public engine::Component {
 public:
  static constexpr size_t kMaxStrips = 240;  // the oldest go first
  static constexpr float kStripLength = 0.5f;  // metres between a strip's ends, at most
  static constexpr float kWidth = 0.24f;

  size_t strips() const { return strips_.size(); }

 protected:
  void onLateUpdate() override;
  void onPrepareDraw() override;

 private:
  struct Strip {
    glm::vec3 corners[4];
    float strength;
  };
  void rebuild();

  std::deque<Strip> strips_;
  std::optional<glm::vec3> last_[2];  // where each rear tyre's current mark ends
  bool changed_ = false;
  engine::Neighbour<vehicle::VehicleController> controller_;  // of the car
  engine::Neighbour<physics::Rigidbody> body_;
};

}  // namespace race
