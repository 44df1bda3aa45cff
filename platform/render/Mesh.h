#pragma once
// Geometry kept on the CPU: the renderer uploads it when it first draws it and
// uploads it again after a lost GL context. A mesh does not change once built,
// so many renderers can share one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"

namespace render {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  // Multiplies the material's colour: kerb stripes and car windows differ from
  // their neighbours without a material of their own.
  glm::u8vec4 color{255};
};

// A run of triangles drawn with one material of the renderer's list.
struct Submesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Submesh> submeshes);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Submesh>& submeshes() const { return submeshes_; }
  const Aabb& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  Aabb bounds_;
};

}  // namespace render
