#pragma once
// The materials a level is drawn with. Every track piece shares the road,
// kerb, marking and structure materials, so a whole level draws in a few
// batches; a colour set on one of them shows on every piece at once. Each
// colour-sweep sign gets a material of its own, made from `signColor`, since
// the sweep changes it.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "scenes/levels/LevelFile.h"

namespace levels {

struct TrackLook {
  std::shared_ptr<render::Material> road;       // the driving surface, asphalt
  std::shared_ptr<render::Material> kerb;       // edge bands, striped by vertex colour
  std::shared_ptr<render::Material> marking;    // the painted lines on the road
  std::shared_ptr<render::Material> structure;  // slab sides and underside, rails
  std::shared_ptr<render::Material> pillar;     // the pillars' concrete, its light baked in
  std::shared_ptr<render::Material> arch;       // start and finish gantries, checkpoint gates
  std::shared_ptr<render::Material> banner;     // the chequered band of the gantries
  std::shared_ptr<render::Material> beacon;     // the glowing band of a checkpoint gate
  std::shared_ptr<render::Material> nitro;      // pickups, glowing
  std::shared_ptr<render::Material> halo;       // the see-through glow round a pickup
  std::shared_ptr<render::Material> hazard;     // cylinders and hammers
  glm::vec4 kerbStripe{1.f};                    // the coloured kerb stripes (the others are white)
  glm::vec4 signColor{1.f};

  // A level's materials, from the look its file gives.
  static TrackLook forLevel(const LevelLook& look);
  // The game's own colours, one set of materials shared wherever a level gives none.
  static const TrackLook& standard();
};

}  // namespace levels
