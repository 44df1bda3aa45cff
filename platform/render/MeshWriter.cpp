/*
 * Turns shapes into vertex and index lists, split into submeshes. Boxes, cylinders, quads and
 * triangles all pass through addVertex, which applies the current placement and colour, and then
 * addFace, which settles the winding and extends the last submesh. Colour and placement therefore
 * affect later shapes only. Finishing hands the lists to the mesh and resets the writer.
 */
#include "platform/render/MeshWriter.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace render {

void MeshWriter::beginSubmesh() {
  const auto start = static_cast<uint32_t>(indices_.size());
  // An empty last submesh is reused, so repeated calls do not leave gaps in the material slots.
  if (!submeshes_.empty() && submeshes_.back().indexCount == 0) return;
  submeshes_.push_back({start, 0});
}

void MeshWriter::setColor(const glm::vec4& color) {
  // Clamping comes first because a value outside 0 to 1 would not fit a byte; 0.85 becomes 216.75,
  // stored as 217.
  color_ = glm::u8vec4(glm::round(glm::clamp(color, 0.f, 1.f) * 255.f));
}

void MeshWriter::setPlacement(const glm::vec3& offset, const glm::quat& rotation) {
  offset_ = offset;
  rotation_ = rotation;
}

uint32_t MeshWriter::addVertex(const glm::vec3& position, const glm::vec3& normal) {
  // Normals are turned but not moved, and must not be zero, as they are normalised here.
  vertices_.push_back({offset_ + rotation_ * position, glm::normalize(rotation_ * normal), color_});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshWriter::addFace(const uint32_t* corners, int count, const glm::vec3& outward) {
  // Faces added before any beginSubmesh() open submesh 0 themselves, so a later call starts
  // submesh 1.
  if (submeshes_.empty()) submeshes_.push_back({0, 0});
  // The world is left-handed, so a face seen counter-clockwise on screen from
  // outside has its right-handed cross product pointing inwards.
  const glm::vec3 a = vertices_[corners[0]].position;
  const glm::vec3 cross = glm::cross(vertices_[corners[1]].position - a, vertices_[corners[2]].position - a);
  // The stored positions are already turned, so outward is turned too before the two are compared.
  // Only the first three corners are tested; the rest must lie in order round the same flat,
  // convex face.
  const bool flip = glm::dot(cross, rotation_ * outward) > 0.f;
  // A fan from corner 0: a quad gives 0 1 2 and 0 2 3, or 0 2 1 and 0 3 2 when flipped.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(corners[0]);
    indices_.push_back(corners[flip ? i + 1 : i]);
    indices_.push_back(corners[flip ? i : i + 1]);
  }
  submeshes_.back().indexCount = static_cast<uint32_t>(indices_.size()) - submeshes_.back().firstIndex;
}

void MeshWriter::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal) {
  const uint32_t corners[] = {addVertex(a, normal), addVertex(b, normal), addVertex(c, normal)};
  addFace(corners, 3, normal);
}

void MeshWriter::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                         const glm::vec3& normal) {
  const uint32_t corners[] = {addVertex(a, normal), addVertex(b, normal), addVertex(c, normal),
                              addVertex(d, normal)};
  addFace(corners, 4, normal);
}

void MeshWriter::addSmoothQuad(const glm::vec3 (&corners)[4], const glm::vec3 (&normals)[4],
                               const glm::vec3& outward) {
  uint32_t made[4];
  for (int i = 0; i < 4; ++i) made[i] = addVertex(corners[i], normals[i]);
  addFace(made, 4, outward);
}

void MeshWriter::addBox(const glm::vec3& centre, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    // The two axes lying in the face: for axis 1 (y), u is 2 (z) and v is 0 (x).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float side : {-1.f, 1.f}) {
      glm::vec3 normal(0.f);
      normal[axis] = side;
      glm::vec3 corner[4];
      const float us[] = {-1.f, 1.f, 1.f, -1.f};
      const float vs[] = {-1.f, -1.f, 1.f, 1.f};
      for (int i = 0; i < 4; ++i) {
        corner[i][axis] = side * h[axis];
        corner[i][u] = us[i] * h[u];
        corner[i][v] = vs[i] * h[v];
        corner[i] += centre;
      }
      // Faces share no vertices, which keeps the edges hard: 24 vertices a box.
      addQuad(corner[0], corner[1], corner[2], corner[3], normal);
    }
  }
}

void MeshWriter::addCylinder(const glm::vec3& centre, float radius, float height, int segments) {
  // With two segments n0 and n1 would be opposite and their sum zero, leaving the side no outward
  // direction.
  segments = segments < 3 ? 3 : segments;
  const float top = height * 0.5f;
  auto rim = [&](int i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::cos(angle), 0.f, std::sin(angle));
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 n0 = rim(i), n1 = rim(i + 1);
    const glm::vec3 corners[4] = {centre + n0 * radius + glm::vec3(0, -top, 0),
                                  centre + n1 * radius + glm::vec3(0, -top, 0),
                                  centre + n1 * radius + glm::vec3(0, top, 0),
                                  centre + n0 * radius + glm::vec3(0, top, 0)};
    const glm::vec3 normals[4] = {n0, n1, n1, n0};
    addSmoothQuad(corners, normals, n0 + n1);
    // The caps make their own vertices, since their normals point along the axis while the side's
    // point outwards.
    addTriangle(centre + glm::vec3(0, top, 0), corners[3], corners[2], glm::vec3(0, 1, 0));
    addTriangle(centre - glm::vec3(0, top, 0), corners[0], corners[1], glm::vec3(0, -1, 0));
  }
}

std::shared_ptr<const Mesh> MeshWriter::finish() {
  // At most one submesh can be empty, and only the last, because beginSubmesh() does not stack
  // them.
  if (!submeshes_.empty() && submeshes_.back().indexCount == 0) submeshes_.pop_back();
  auto mesh = std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_), std::move(submeshes_));
  *this = MeshWriter();
  return mesh;
}

}  // namespace render
