/*
 * Turns a level's look into the materials its pieces and props share. The road, structure, pillar
 * and kerb stripe colours follow the level; the others are fixed here, so gates, pickups and
 * hazards keep their colours from level to level.
 */
#include "scenes/levels/TrackLook.h"

#include "scenes/levels/TrackMesh.h"

namespace levels {
namespace {

std::shared_ptr<render::Material> make(const glm::vec3& color, const char* name) {
  return std::make_shared<render::Material>(glm::vec4(color, 1.f), name);
}

}  // namespace

TrackLook TrackLook::forLevel(const LevelLook& level) {
  TrackLook look;
  look.road = make(level.road, "Road");
  look.road->setPattern(render::SurfacePattern::Asphalt);
  // White, since the stripe colours sit in the mesh's vertices.
  look.kerb = make(glm::vec3(1.f), "Kerb");
  look.marking = make(glm::vec3(0.92f, 0.92f, 0.88f), "Marking");
  look.marking->setNarrowest(TrackMesh::kEdgeLineWidth);
  look.structure = make(level.structure, "TrackStructure");
  look.structure->setPattern(render::SurfacePattern::Concrete);
  // As the sun and the sky light it, more or less: its faces carry the rest.
  look.pillar = make(level.structure * 0.95f, "Pillar");
  look.pillar->setGlows(true);
  look.arch = make({0.15f, 0.2f, 0.55f}, "Arch");
  look.banner = make(glm::vec3(1.f), "Banner");
  look.beacon = make({0.25f, 0.9f, 1.f}, "Beacon");
  look.beacon->setGlows(true);
  look.nitro = make({0.25f, 0.8f, 1.f}, "Nitro");
  look.nitro->setGlows(true);
  look.halo = std::make_shared<render::Material>(glm::vec4(0.3f, 0.85f, 1.f, 0.28f), "NitroHalo");
  look.halo->setGlows(true);
  look.halo->setSeeThrough(true);
  look.hazard = make({0.95f, 0.55f, 0.1f}, "Hazard");
  look.kerbStripe = glm::vec4(level.kerb, 1.f);
  look.signColor = {1.f, 0.f, 0.f, 1.f};
  return look;
}

// Built on the first call from a default LevelLook and then reused. The materials are shared, so
// changing one shows on whatever else is drawn with it.
const TrackLook& TrackLook::standard() {
  static const TrackLook look = forLevel(LevelLook{});
  return look;
}

}  // namespace levels
