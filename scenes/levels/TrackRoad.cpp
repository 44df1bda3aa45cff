#include "scenes/levels/TrackRoad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/levels/TrackCrossSection.h"
#include "scenes/levels/TrackMesh.h"

namespace levels {
namespace {

using Section = TrackCrossSection;

// Neighbouring rail boxes overlap by this much so no seam opens on the outside of a bend.
constexpr float kRailOverlap = 0.3f;

bool flat(PieceKind kind) { return kind == PieceKind::Straight || kind == PieceKind::Beam; }

void addBox(engine::SceneObject& piece, const char* name, const glm::vec3& centre, const glm::quat& rotation,
            const glm::vec3& size) {
  engine::SceneObject& box = piece.createChild(name);
  box.transform().setPositionAndRotation(centre, rotation);
  box.addComponent<physics::BoxCollider>().setSize(size);
}

// A rail box along one edge from frame a to frame b, standing on the slab's bottom.
void addRail(engine::SceneObject& piece, const TrackFrame& a, const TrackFrame& b, float half, float side) {
  const float across = side * (half + Section::kRailThickness * 0.5f);
  const float lift = (Section::kRailHeight - Section::kSlabDepth) * 0.5f;
  const glm::vec3 up = glm::normalize(a.up + b.up);
  const glm::vec3 from = a.position + a.right * across;
  const glm::vec3 to = b.position + b.right * across;
  addBox(piece, "Rail", (from + to) * 0.5f + up * lift, engine::Transform::lookRotation(to - from, up),
         {Section::kRailThickness, Section::kRailHeight + Section::kSlabDepth, glm::distance(from, to) + kRailOverlap});
}

// Straights and beams: one box per stretch of at most kMaxColliderLength.
void flatColliders(engine::SceneObject& piece, const PieceLayout& placed, float width, float length, bool rails) {
  const TrackFrame& start = placed.start;
  const glm::quat rotation = start.rotation();
  const int chunks = static_cast<int>(std::ceil(length / TrackRoad::kMaxColliderLength));
  const float chunk = length / static_cast<float>(chunks);
  for (int c = 0; c < chunks; ++c) {
    TrackFrame a = start, b = start;
    a.position = start.position + start.forward * (chunk * static_cast<float>(c));
    b.position = a.position + start.forward * chunk;
    addBox(piece, "Surface", (a.position + b.position) * 0.5f - start.up * (Section::kSlabDepth * 0.5f), rotation,
           {width, Section::kSlabDepth, chunk});
    if (!rails) continue;
    for (float side : {-1.f, 1.f}) addRail(piece, a, b, width * 0.5f, side);
  }
}

// Bends, slopes and banks: a hull over every `stride` samples, which follows
// the surface closely enough for the wheels not to feel the joints.
void hullColliders(engine::SceneObject& piece, const TrackLayout& layout, const PieceLayout& placed, size_t stride,
                   bool rails) {
  const auto& samples = layout.samples();
  const float half = samples[placed.firstSample].width * 0.5f;
  for (size_t from = placed.firstSample; from < placed.lastSample; from += stride) {
    const size_t to = std::min(from + stride, placed.lastSample);
    const glm::vec3 origin = samples[from].frame.position;
    std::vector<glm::vec3> points;
    for (size_t i = from; i <= to; ++i) {
      const TrackFrame& f = samples[i].frame;
      for (float side : {-1.f, 1.f}) {
        const glm::vec3 edge = f.position + f.right * (side * half) - origin;
        points.push_back(edge);
        points.push_back(edge - f.up * Section::kSlabDepth);
      }
    }
    engine::SceneObject& hull = piece.createChild("Surface");
    hull.transform().setPosition(origin);
    hull.addComponent<physics::ConvexHullCollider>().setPoints(std::move(points));
    if (!rails) continue;
    for (float side : {-1.f, 1.f}) addRail(piece, samples[from].frame, samples[to].frame, half, side);
  }
}

}  // namespace

void TrackRoad::build(engine::SceneObject& parent, const LevelSpec& level, const TrackLayout& layout,
                      const TrackLook& look) {
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const PieceSpec& spec = level.pieces[i];
    if (spec.kind == PieceKind::Gap) continue;
    const PieceLayout& placed = layout.pieces()[i];
    const bool beam = spec.kind == PieceKind::Beam;
    engine::SceneObject& piece =
        parent.createChild("Piece " + std::to_string(i + 1) + " (" + pieceKindName(spec.kind) + ")");
    piece.transform().setPosition(placed.start.position);
    // The road's top (surface, kerbs, paint) lies flat and casts no shadow;
    // the slab and rails under and beside it do.
    const auto mesh =
        TrackMesh::piece(layout, placed.firstSample, placed.lastSample, placed.start.position, beam, look.kerbStripe);
    auto& top = piece.addComponent<render::MeshRenderer>(
        mesh, std::vector<std::shared_ptr<render::Material>>{look.road, look.kerb, nullptr, look.marking});
    top.setStatic(true);
    top.setCastsShadows(false);
    engine::SceneObject& slab = piece.createChild("Slab");
    slab.transform().setPosition(placed.start.position);
    auto& structure = slab.addComponent<render::MeshRenderer>(
        mesh, std::vector<std::shared_ptr<render::Material>>{nullptr, nullptr, look.structure, nullptr});
    structure.setStatic(true);

    if (flat(spec.kind)) {
      flatColliders(piece, placed, spec.width, spec.length, !beam);
    } else {
      // A flat bend is smooth in a hull of two samples; a slope needs one per sample.
      const bool rises = spec.kind == PieceKind::Ramp || spec.kind == PieceKind::Kicker || spec.rise != 0.f;
      hullColliders(piece, layout, placed, rises ? 1 : 2, !beam);
    }
  }
}

}  // namespace levels
