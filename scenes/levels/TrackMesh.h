#pragma once
// The mesh of one track piece, built from the centre line's samples so the
// road bends, rises and leans exactly as its colliders do. Submesh 0 is the
// surface, 1 the kerb bands (the stripe colour and white by vertex colour),
// 2 the slab's sides and underside and the rails, 3 the painted lines (a
// dashed centre line, and edge lines inside the kerbs): a renderer gives them
// the road, kerb, structure and marking materials.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "scenes/levels/TrackLayout.h"

namespace levels {

class TrackMesh {
 public:
  // The edge lines' width, the narrowest of the painted lines.
  static constexpr float kEdgeLineWidth = 0.14f;

  // Samples [first, last] of the layout, relative to `origin`. Beams have
  // narrow kerbs and no rails.
  static std::shared_ptr<const render::Mesh> piece(const TrackLayout& layout, size_t first, size_t last,
                                                   const glm::vec3& origin, bool beam,
                                                   const glm::vec4& kerbStripe = {0.85f, 0.1f, 0.1f, 1.f});
};

}  // namespace levels
