/*
 * Walks the layout's samples in order of distance and stands a pillar under the first road sample
 * at or past each mark, starting 20 along. Pillars are drawn only and get no collider.
 */
#include "scenes/levels/TrackSupports.h"

#include "platform/render/MeshRenderer.h"
#include "scenes/levels/TrackCrossSection.h"
#include "scenes/levels/TrackPropMeshes.h"

namespace levels {
void TrackSupports::build(engine::SceneObject& root, const LevelSpec& level, const TrackLayout& layout,
                          const TrackLook& look) {
  const float groundY = groundHeight(layout);

  engine::SceneObject& supports = root.createChild("Supports");
  float next = kPillarSpacing * 0.5f;
  for (const TrackSample& sample : layout.samples()) {
    if (sample.distance < next) continue;
    if (!sample.road) continue;  // nothing to hold over a gap
    // The next mark counts from the pillar just placed, so two pillars are never closer than 40.
    // Samples over a gap leave the mark alone, so the first road sample beyond it gets a pillar.
    next = sample.distance + kPillarSpacing;
    const glm::vec3 under = sample.frame.position - sample.frame.up * TrackCrossSection::kSlabDepth;
    const bool beam = level.pieces[static_cast<size_t>(sample.piece)].kind == PieceKind::Beam;
    engine::SceneObject& pillar = supports.createChild("Pillar");
    pillar.transform().setPositionAndRotation({under.x, groundY, under.z}, sample.frame.heading());
    auto& drawn = pillar.addComponent<render::MeshRenderer>(
        TrackPropMeshes::pillar(under.y - groundY, beam ? kPillarSide * 0.6f : kPillarSide), look.pillar);
    drawn.setStatic(true);
    // Far under the road, where the shadow map seldom reaches; and many.
    drawn.setCastsShadows(false);
  }

}

}  // namespace levels
