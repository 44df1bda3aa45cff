/*
 * Builds plain solids from boxes, cylinders and flat faces, each call filling a MeshWriter of its
 * own and returning the mesh its finish() makes.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshWriter.h"

namespace render {

std::shared_ptr<const Mesh> MeshBuilder::box(const glm::vec3& size) {
  MeshWriter writer;
  writer.addBox(glm::vec3(0.f), size);
  return writer.finish();
}

std::shared_ptr<const Mesh> MeshBuilder::wedge(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  // Bottom corners front-left, front-right, back-right, back-left, then the top edge at the back.
  const glm::vec3 fl(-h.x, -h.y, -h.z), fr(h.x, -h.y, -h.z), br(h.x, -h.y, h.z), bl(-h.x, -h.y, h.z);
  const glm::vec3 tr(h.x, h.y, h.z), tl(-h.x, h.y, h.z);
  MeshWriter writer;
  writer.addQuad(fl, fr, br, bl, {0, -1, 0});
  writer.addQuad(bl, br, tr, tl, {0, 0, 1});
  // At right angles to the slope, which rises along (0, size.y, size.z): a size of (2, 3, 4) gives
  // the normal (0, 0.8, -0.6). Height and depth must not both be zero.
  writer.addQuad(fl, fr, tr, tl, glm::normalize(glm::vec3(0.f, size.z, -size.y)));
  writer.addTriangle(fl, bl, tl, {-1, 0, 0});
  writer.addTriangle(fr, br, tr, {1, 0, 0});
  return writer.finish();
}

std::shared_ptr<const Mesh> MeshBuilder::cylinder(float radius, float height, int segments) {
  MeshWriter writer;
  writer.addCylinder(glm::vec3(0.f), radius, height, segments);
  return writer.finish();
}

std::shared_ptr<const Mesh> MeshBuilder::hammer(float handleLength, float headLength, float headRadius) {
  MeshWriter writer;
  // The head lies across the swing so its flat ends strike whatever it meets.
  writer.setPlacement({0.f, -handleLength, 0.f}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
  writer.addCylinder(glm::vec3(0.f), headRadius, headLength, 20);
  writer.beginSubmesh();
  const float handle = headRadius * 0.35f;
  // Drops the head's turn and offset, which would otherwise carry over to the handle.
  writer.setPlacement(glm::vec3(0.f));
  // Runs from the pivot down to the head's centre, so the two overlap: by default the handle ends
  // at y = -4, inside a head spanning -3.4 to -4.6.
  writer.addBox({0.f, -handleLength * 0.5f, 0.f}, {handle, handleLength, handle});
  return writer.finish();
}

}  // namespace render
