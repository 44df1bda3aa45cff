#pragma once
// A soft shadow under a car: a dark blur on whatever is below it (found with
// a ray), turned to lie on it, shrinking as the car rises and gone once the
// car is high above anything. It moves its own object, which should be a
// child of the car drawn with the blur's mesh (see blurMesh). Only drawing
// reads it, so its ray is cast only when a frame is drawn.
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace race {

class CarShadow : public engine::Component {
 public:
  static constexpr float kReach = 12.f;  // metres below the car the shadow still shows

  // An oval as big as a car of these half extents seen from above, darkest in
  // the middle and clear at its rim, lying flat (y up), for a see-through material.
  static std::shared_ptr<const render::Mesh> blurMesh(const glm::vec3& halfExtents);

 protected:
  void onPrepareDraw() override;
};

}  // namespace race
