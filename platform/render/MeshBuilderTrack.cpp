/*
 * Sweeps a fixed cross-section along a track piece's centre line and closes both ends. The shape's
 * poses are sampled into slices, neighbouring slices are joined by bands, and the first and last
 * slices get caps. Faces go to one MeshWriter in a fixed order that decides the material slots:
 * road and slab are submesh 0, kerbs 1, rails 2. Kerbs have their own slice list, since stripes
 * may need more cuts than the curve does.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshWriter.h"

namespace render {
namespace {

constexpr glm::vec4 kKerbRed{0.85f, 0.1f, 0.1f, 1.f};
constexpr glm::vec4 kKerbWhite{1.f};
// A curve gets a slice for every few degrees of turn so it reads as round.
constexpr float kDegreesPerSlice = 6.f;

// The cross-section frame at one slice of the centre line.
struct Slice {
  glm::vec3 origin, right, up, forward;
  // Maps a cross-section point to a position: x along right, y along up, with y = 0 at road level.
  glm::vec3 at(float x, float y) const { return origin + right * x + up * y; }
};

// Returns count + 1 slices, both ends included, so neighbours i and i + 1 bound one stretch. The
// count must be at least 1, as it is the divisor.
std::vector<Slice> slicesOf(const TrackSegmentShape& shape, int count) {
  std::vector<Slice> slices;
  for (int i = 0; i <= count; ++i) {
    const TrackPose pose = shape.poseAt(static_cast<float>(i) / static_cast<float>(count));
    slices.push_back({pose.position, pose.rotation * glm::vec3(1, 0, 0), pose.rotation * glm::vec3(0, 1, 0),
                      pose.rotation * glm::vec3(0, 0, 1)});
  }
  return slices;
}

// A band along the piece between two cross-section points, facing `facing`
// (a cross-section direction: x right, y up).
void addBand(MeshWriter& writer, const Slice& a, const Slice& b, glm::vec2 from, glm::vec2 to, glm::vec2 facing) {
  // Each end takes its normal from its own slice, so adjoining bands agree where they meet and a
  // curve shades smoothly. The sum only picks the facing side.
  const glm::vec3 na = a.right * facing.x + a.up * facing.y;
  const glm::vec3 nb = b.right * facing.x + b.up * facing.y;
  const glm::vec3 corners[4] = {a.at(from.x, from.y), a.at(to.x, to.y), b.at(to.x, to.y), b.at(from.x, from.y)};
  const glm::vec3 normals[4] = {na, na, nb, nb};
  writer.addSmoothQuad(corners, normals, na + nb);
}

// A rectangle of the cross-section closing one end of the piece.
void addCap(MeshWriter& writer, const Slice& s, glm::vec2 min, glm::vec2 max, float side) {
  writer.addQuad(s.at(min.x, min.y), s.at(max.x, min.y), s.at(max.x, max.y), s.at(min.x, max.y), s.forward * side);
}

}  // namespace

std::shared_ptr<const Mesh> MeshBuilder::trackSegment(const TrackSegmentShape& shape) {
  // A 90 degree curve gives 90 / 6 = 15 slices. A straight gives 0, raised to 1 so there is still
  // a stretch to build.
  const int bodySlices = std::max(1, static_cast<int>(std::ceil(std::abs(shape.curveDegrees) / kDegreesPerSlice)));
  const int stripes = std::max(1, static_cast<int>(std::round(shape.length / std::max(shape.stripeLength, 0.1f))));
  const std::vector<Slice> body = slicesOf(shape, bodySlices);
  // The finer count wins: 10 stripes on a 90 degree curve become 15 shorter ones, so the kerb
  // never turns more coarsely than the road.
  const std::vector<Slice> kerb = slicesOf(shape, std::max(stripes, bodySlices));

  const float road = shape.width * 0.5f;
  const float kerbOuter = road + shape.kerbWidth;
  const float outer = shape.outerHalfWidth();
  const float bottom = -shape.thickness;
  MeshWriter writer;

  // Road surface and slab.
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    addBand(writer, body[i], body[i + 1], {-road, 0.f}, {road, 0.f}, {0, 1});
    addBand(writer, body[i], body[i + 1], {-outer, bottom}, {outer, bottom}, {0, -1});
  }
  // The first slice's cap faces against forward, the last one's along it.
  for (auto [slice, side] : {std::pair{&body.front(), -1.f}, std::pair{&body.back(), 1.f}})
    addCap(writer, *slice, {-outer, bottom}, {outer, 0.f}, side);

  writer.beginSubmesh();
  for (size_t i = 0; i + 1 < kerb.size(); ++i) {
    // Colour is stored per vertex and bands share no vertices, so stripes change sharply instead
    // of blending.
    writer.setColor(i % 2 == 0 ? kKerbRed : kKerbWhite);
    for (float side : {-1.f, 1.f}) {
      addBand(writer, kerb[i], kerb[i + 1], {side * road, shape.kerbHeight}, {side * kerbOuter, shape.kerbHeight},
              {0, 1});
      // The wall facing the road. The kerb's outer side needs no face because the rail stands
      // against it.
      addBand(writer, kerb[i], kerb[i + 1], {side * road, 0.f}, {side * road, shape.kerbHeight}, {-side, 0});
    }
  }
  // The end caps are white whatever the last stripe was, and the rails after them inherit this
  // colour.
  writer.setColor(kKerbWhite);
  for (auto [slice, end] : {std::pair{&kerb.front(), -1.f}, std::pair{&kerb.back(), 1.f}}) {
    addCap(writer, *slice, {road, 0.f}, {kerbOuter, shape.kerbHeight}, end);
    addCap(writer, *slice, {-kerbOuter, 0.f}, {-road, shape.kerbHeight}, end);
  }

  writer.beginSubmesh();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    for (float side : {-1.f, 1.f}) {
      addBand(writer, body[i], body[i + 1], {side * kerbOuter, shape.kerbHeight}, {side * kerbOuter, shape.railHeight},
              {-side, 0});
      addBand(writer, body[i], body[i + 1], {side * kerbOuter, shape.railHeight}, {side * outer, shape.railHeight},
              {0, 1});
      // Runs from the slab's underside to the rail top, so it also closes the side of the slab.
      addBand(writer, body[i], body[i + 1], {side * outer, bottom}, {side * outer, shape.railHeight}, {side, 0});
    }
  }
  for (auto [slice, end] : {std::pair{&body.front(), -1.f}, std::pair{&body.back(), 1.f}}) {
    addCap(writer, *slice, {kerbOuter, 0.f}, {outer, shape.railHeight}, end);
    addCap(writer, *slice, {-outer, 0.f}, {-kerbOuter, shape.railHeight}, end);
  }
  return writer.finish();
}

}  // namespace render
