#pragma once
// The nitro flame: a glowing flame out of each exhaust while the car's drive
// is boosted, flickering as it burns. It sits on a child of the car drawn
// with the flame's mesh (see flameMesh) and shows it only while boosting.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"
#include "platform/render/Mesh.h"

namespace render {
class MeshRenderer;
}
namespace vehicle {
class VehicleController;
}

namespace race {

class NitroFlame : public engine::Component {
 public:
  // Two flames pointing back (-Z) from exhausts `across` either side of the
  // origin: a see-through outer flame (submesh 0) round a bright core (submesh 1).
  static std::shared_ptr<const render::Mesh> flameMesh(float length, float radius, float across);

 protected:
  void onLateUpdate() override;

 private:
  engine::Neighbour<vehicle::VehicleController> controller_;  // of the car
  engine::Neighbour<render::MeshRenderer> drawn_;
};

}  // namespace race
