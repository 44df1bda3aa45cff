#include "scenes/levels/TrackMesh.h"

#include <cmath>
#include <vector>

#include "platform/render/MeshWriter.h"
#include "scenes/levels/TrackCrossSection.h"

namespace levels {
namespace {

constexpr glm::vec4 kKerbWhite{1.f};
// The painted lines: just over the surface, so they never flicker through it.
constexpr float kPaintLift = 0.02f;
constexpr float kCentreLine = 0.18f;
constexpr float kEdgeLine = TrackMesh::kEdgeLineWidth;
constexpr float kEdgeLineInset = 0.3f;  // from the kerb
constexpr float kDash = 3.f;            // metres of line, then as many of gap

// One cross-section of the piece, in the mesh's space.
struct Slice {
  glm::vec3 origin, right, up, forward;
  glm::vec3 at(glm::vec2 p) const { return origin + right * p.x + up * p.y; }
  glm::vec3 towards(glm::vec2 d) const { return right * d.x + up * d.y; }
};

// A band between two slices from cross-section point `from` to `to`, facing
// `facing` (x across, y up).
void band(render::MeshWriter& writer, const Slice& a, const Slice& b, glm::vec2 from, glm::vec2 to, glm::vec2 facing) {
  const glm::vec3 na = a.towards(facing), nb = b.towards(facing);
  const glm::vec3 corners[4] = {a.at(from), a.at(to), b.at(to), b.at(from)};
  const glm::vec3 normals[4] = {na, na, nb, nb};
  writer.addSmoothQuad(corners, normals, na + nb);
}

// A rectangle of the cross-section closing an end of the piece.
void cap(render::MeshWriter& writer, const Slice& s, glm::vec2 min, glm::vec2 max, float side) {
  writer.addQuad(s.at(min), s.at({max.x, min.y}), s.at(max), s.at({min.x, max.y}), s.forward * side);
}

}  // namespace

std::shared_ptr<const render::Mesh> TrackMesh::piece(const TrackLayout& layout, size_t first, size_t last,
                                                     const glm::vec3& origin, bool beam, const glm::vec4& kerbStripe) {
  std::vector<Slice> slices;
  for (size_t i = first; i <= last; ++i) {
    const TrackFrame& f = layout.samples()[i].frame;
    slices.push_back({f.position - origin, f.right, f.up, f.forward});
  }
  const float half = layout.samples()[first].width * 0.5f;
  const float kerb = TrackCrossSection::kerbWidth(beam);
  const float depth = -TrackCrossSection::kSlabDepth;
  const bool rails = !beam;
  const float rail = rails ? TrackCrossSection::kRailHeight : 0.f;
  const float outer = rails ? half + TrackCrossSection::kRailThickness : half;

  render::MeshWriter writer;
  for (size_t i = 0; i + 1 < slices.size(); ++i)
    band(writer, slices[i], slices[i + 1], {-half + kerb, 0.f}, {half - kerb, 0.f}, {0, 1});

  writer.beginSubmesh();
  for (size_t i = 0; i + 1 < slices.size(); ++i) {
    // Stripes counted along the whole track, so they run on across piece joints.
    writer.setColor((first + i) % 2 == 0 ? kerbStripe : kKerbWhite);
    for (float side : {-1.f, 1.f})
      band(writer, slices[i], slices[i + 1], {side * (half - kerb), 0.f}, {side * half, 0.f}, {0, 1});
  }

  writer.beginSubmesh();
  writer.setColor(glm::vec4(1.f));
  for (size_t i = 0; i + 1 < slices.size(); ++i) {
    const Slice& a = slices[i];
    const Slice& b = slices[i + 1];
    band(writer, a, b, {-outer, depth}, {outer, depth}, {0, -1});
    for (float side : {-1.f, 1.f}) {
      band(writer, a, b, {side * outer, depth}, {side * outer, rail}, {side, 0});
      if (!rails) continue;
      band(writer, a, b, {side * half, 0.f}, {side * half, rail}, {-side, 0});
      band(writer, a, b, {side * half, rail}, {side * outer, rail}, {0, 1});
    }
  }
  for (auto [slice, end] : {std::pair{&slices.front(), -1.f}, std::pair{&slices.back(), 1.f}}) {
    cap(writer, *slice, {-outer, depth}, {outer, 0.f}, end);
    if (!rails) continue;
    cap(writer, *slice, {half, 0.f}, {outer, rail}, end);
    cap(writer, *slice, {-outer, 0.f}, {-half, rail}, end);
  }

  writer.beginSubmesh();
  for (size_t i = 0; i + 1 < slices.size(); ++i) {
    const Slice& a = slices[i];
    const Slice& b = slices[i + 1];
    // Dashes counted along the whole track, so they run on across piece joints.
    const float along = layout.samples()[first + i].distance;
    if (!beam && std::fmod(along, 2.f * kDash) < kDash)
      band(writer, a, b, {-kCentreLine * 0.5f, kPaintLift}, {kCentreLine * 0.5f, kPaintLift}, {0, 1});
    if (beam) continue;
    for (float side : {-1.f, 1.f}) {
      const float inner = side * (half - kerb - kEdgeLineInset);
      band(writer, a, b, {inner - kEdgeLine * 0.5f, kPaintLift}, {inner + kEdgeLine * 0.5f, kPaintLift}, {0, 1});
    }
  }
  return writer.finish();
}

}  // namespace levels
