#include "scenes/levels/TrackSupports.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshWriter.h"
#include "scenes/levels/TrackCrossSection.h"
#include "scenes/levels/TrackPropMeshes.h"

namespace levels {
namespace {

// A flat square of ground, facing up, as one static piece.
std::shared_ptr<const render::Mesh> field(const glm::vec3& min, const glm::vec3& max) {
  render::MeshWriter writer;
  writer.addQuad({min.x, 0.f, min.z}, {max.x, 0.f, min.z}, {max.x, 0.f, max.z}, {min.x, 0.f, max.z}, {0, 1, 0});
  return writer.finish();
}

}  // namespace

void TrackSupports::build(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout,
                          const TrackLook& look) {
  const float groundY = layout.boundsMin().y - kGroundDepth;

  engine::SceneObject& supports = root.createChild("Supports");
  float next = kPillarSpacing * 0.5f;
  for (const TrackSample& sample : layout.samples()) {
    if (sample.distance < next) continue;
    if (!sample.road) continue;  // nothing to hold over a gap
    next = sample.distance + kPillarSpacing;
    const glm::vec3 under = sample.frame.position - sample.frame.up * TrackCrossSection::kSlabDepth;
    const bool beam = level.pieces[static_cast<size_t>(sample.piece)].kind == PieceKind::Beam;
    engine::SceneObject& pillar = supports.createChild("Pillar");
    pillar.transform().setPositionAndRotation({under.x, groundY, under.z}, sample.frame.heading());
    auto& drawn = pillar.addComponent<render::MeshRenderer>(
        TrackPropMeshes::pillar(under.y - groundY, beam ? kPillarSide * 0.6f : kPillarSide), look.structure);
    drawn.setStatic(true);
  }

  engine::SceneObject& ground = root.createChild("Ground");
  ground.transform().setPosition({0.f, groundY, 0.f});
  const glm::vec3 reach(kGroundReach, 0.f, kGroundReach);
  auto& drawn = ground.addComponent<render::MeshRenderer>(field(layout.boundsMin() - reach, layout.boundsMax() + reach),
                                                          look.ground);
  drawn.setStatic(true);
  // So far below, the shadow map never reaches it.
  drawn.setCastsShadows(false);
}

}  // namespace levels
