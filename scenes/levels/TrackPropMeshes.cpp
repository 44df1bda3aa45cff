/*
 * Builds the props' meshes from boxes, cylinders and quads, in metres, with Y up and +Z along the
 * track. Each function fills a MeshWriter of its own and keeps nothing between calls.
 * beginSubmesh() splits off the parts that take another material, so the order of the parts must
 * match the order of the materials the caller passes.
 */
#include "scenes/levels/TrackPropMeshes.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshWriter.h"

namespace levels {
namespace {

constexpr float kPost = 0.6f;
constexpr glm::vec4 kDark{0.08f, 0.08f, 0.08f, 1.f};
constexpr glm::vec4 kLight{1.f};

}  // namespace

// The posts' centres sit half a post outside the span and the beam's underside lies at `height`.
// The chequered band hangs a metre below that, so the free height is `height` - 1.
std::shared_ptr<const render::Mesh> TrackPropMeshes::arch(float span, float height) {
  render::MeshWriter writer;
  const float x = span * 0.5f + kPost * 0.5f;
  for (float side : {-1.f, 1.f}) writer.addBox({side * x, height * 0.5f, 0.f}, {kPost, height, kPost});
  writer.addBox({0.f, height + 0.4f, 0.f}, {span + 2.f * kPost, 0.8f, kPost});
  writer.beginSubmesh();
  constexpr float kSquare = 0.5f;
  // Whole squares only, centred: a span of 11.3 gives 22 columns, 11 m wide, starting at -5.5 and
  // leaving 0.15 m at each post.
  const int columns = static_cast<int>(std::floor(span / kSquare));
  const float left = -columns * kSquare * 0.5f;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < columns; ++column) {
      writer.setColor((row + column) % 2 == 0 ? kDark : kLight);
      writer.addBox({left + (column + 0.5f) * kSquare, height - (row + 0.5f) * kSquare, 0.f},
                    {kSquare, kSquare, 0.2f});
    }
  return writer.finish();
}

std::shared_ptr<const render::Mesh> TrackPropMeshes::stripedCylinder(float radius, float height) {
  render::MeshWriter writer;
  writer.addCylinder({0.f, height * 0.5f, 0.f}, radius, height, 24);
  writer.beginSubmesh();
  // Sunk into the side so that a fifth of its width stands out: with radius 1 the stripe is 0.35
  // wide and reaches 1.07. The extra 0.02 of height keeps its ends off the cylinder's.
  const float stripe = radius * 0.35f;
  writer.addBox({radius - stripe * 0.3f, height * 0.5f, 0.f}, {stripe, height + 0.02f, stripe});
  return writer.finish();
}

std::shared_ptr<const render::Mesh> TrackPropMeshes::nitroDisc(float radius, float thickness) {
  render::MeshWriter writer;
  // Lying on its side, the disc's faces look across the road as it turns.
  writer.setPlacement(glm::vec3(0.f), glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
  writer.addCylinder(glm::vec3(0.f), radius, thickness, 24);
  // A bolt across each face, darker, so the turning shows.
  writer.setColor({0.35f, 0.45f, 0.9f, 1.f});
  // The placement has turned Y across the road, so an offset along Y puts each bolt on a flat face
  // of the disc.
  for (float face : {-1.f, 1.f})
    writer.addBox({0.f, face * thickness * 0.5f, 0.f}, {radius * 0.35f, 0.04f, radius * 1.3f});
  writer.setColor(glm::vec4(1.f));
  writer.beginSubmesh();
  writer.addCylinder(glm::vec3(0.f), radius * 1.45f, thickness * 3.f, 24);
  return writer.finish();
}

std::shared_ptr<const render::Mesh> TrackPropMeshes::gate(float span, float height) {
  render::MeshWriter writer;
  constexpr float kSlim = 0.35f;
  const float x = span * 0.5f + kSlim * 0.5f;
  for (float side : {-1.f, 1.f}) writer.addBox({side * x, height * 0.5f, 0.f}, {kSlim, height, kSlim});
  writer.addBox({0.f, height + 0.25f, 0.f}, {span + 2.f * kSlim, 0.5f, kSlim});
  writer.beginSubmesh();
  for (float face : {-1.f, 1.f}) writer.addBox({0.f, height + 0.25f, face * kSlim * 0.5f}, {span, 0.22f, 0.04f});
  // Strips on the posts' -Z side only, which faces the cars coming along the track.
  for (float side : {-1.f, 1.f}) writer.addBox({side * x, height * 0.5f, -kSlim * 0.5f}, {0.12f, height * 0.8f, 0.04f});
  return writer.finish();
}

namespace {

// An upright block with its light baked into its faces: the top and the side
// towards the sun bright, the others in shade. No bottom: nothing sees it.
void shadedBlock(render::MeshWriter& writer, const glm::vec3& centre, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  const struct {
    glm::vec3 normal;
    float light;
  } faces[] = {{{0, 1, 0}, 1.f}, {{1, 0, 0}, 0.62f}, {{-1, 0, 0}, 0.92f}, {{0, 0, 1}, 0.7f}, {{0, 0, -1}, 0.85f}};
  for (const auto& face : faces) {
    const glm::vec3 n = face.normal;
    // Two axes across the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // Crossed in this order, u x v gives n, so the corners run the same way round on each face
    // when seen from outside.
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 c = centre + n * h;
    const glm::vec3 du = u * h, dv = v * h;
    writer.setColor(glm::vec4(glm::vec3(face.light), 1.f));
    writer.addQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
  }
  writer.setColor(glm::vec4(1.f));
}

}  // namespace

std::shared_ptr<const render::Mesh> TrackPropMeshes::pillar(float height, float side) {
  render::MeshWriter writer;
  constexpr float kHead = 0.8f;
  // The shaft ends where the head begins: a pillar 10 high has its shaft up to 9.2. The height
  // must exceed kHead, or the shaft's size turns negative.
  shadedBlock(writer, {0.f, (height - kHead) * 0.5f, 0.f}, {side, height - kHead, side});
  shadedBlock(writer, {0.f, height - kHead * 0.5f, 0.f}, {side * 2.2f, kHead, side * 1.4f});
  return writer.finish();
}

std::shared_ptr<const render::Mesh> TrackPropMeshes::sign(float width, float height, float clearance) {
  render::MeshWriter writer;
  const float top = clearance + height;
  // A ledge off the side of the road's slab that the sign stands on.
  writer.addBox({0.f, -0.5f, 0.2f}, {width + 1.f, 1.f, 2.f});
  for (float side : {-1.f, 1.f})
    writer.addBox({side * (width * 0.5f - kPost), top * 0.5f, 0.2f}, {kPost * 0.5f, top, kPost * 0.5f});
  writer.beginSubmesh();
  writer.addBox({0.f, clearance + height * 0.5f, 0.f}, {width, height, 0.2f});
  return writer.finish();
}

std::shared_ptr<const render::Mesh> TrackPropMeshes::hammerSupport(float pivotHeight, float outward, float behind) {
  render::MeshWriter writer;
  // The post ends level with the arm's top, half of kPost above the pivot, and goes as far below
  // the road.
  writer.addBox({outward, -pivotHeight * 0.5f, -behind}, {kPost, pivotHeight + kPost, kPost});
  // abs() only sizes the arm; the signed offset places it, so a negative `outward` works too.
  writer.addBox({outward * 0.5f, 0.f, -behind}, {std::abs(outward) + kPost, kPost, kPost});
  writer.addBox({0.f, 0.f, -behind * 0.5f}, {0.3f, 0.3f, behind});
  return writer.finish();
}

}  // namespace levels
