#pragma once
// The materials a level is drawn with. Every track piece shares the road,
// kerb and structure materials, so a whole level draws in a few batches; a
// colour set on one of them shows on every level at once. Each colour-sweep
// sign gets a material of its own, made from `signColor`, since the sweep
// changes it.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace levels {

struct TrackLook {
  std::shared_ptr<render::Material> road;       // the driving surface
  std::shared_ptr<render::Material> kerb;       // edge bands, striped by vertex colour
  std::shared_ptr<render::Material> structure;  // slab sides and underside, rails, supports
  std::shared_ptr<render::Material> arch;       // start and finish gantries
  std::shared_ptr<render::Material> banner;     // the chequered band of the gantries
  std::shared_ptr<render::Material> nitro;      // pickups
  std::shared_ptr<render::Material> hazard;     // cylinders and hammers
  glm::vec4 signColor{1.f};

  // The game's colours, one set of materials for the whole game.
  static const TrackLook& standard();
};

}  // namespace levels
