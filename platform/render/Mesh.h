#pragma once
// Geometry kept on the CPU: the renderer uploads it when it first draws it and
// uploads it again after a lost GL context. A mesh does not change once built,
// so many renderers can share one.
//
// A mesh derived from others (a merged batch) need not keep its arrays: it
// hands them to the GPU and drops them, and makes them again, from what it was
// derived from, on the rare occasion they are wanted once more.
#include <cstdint>
#include <functional>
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

struct MeshArrays {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

class Mesh {
 public:
  // Makes the arrays of a derived mesh; the same arrays every time.
  using Maker = std::function<MeshArrays()>;

  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Submesh> submeshes);
  // A derived mesh of one submesh, whose arrays `make` makes when they are
  // first wanted: `indexCount` and `bounds` must be theirs.
  Mesh(const Aabb& bounds, size_t indexCount, Maker make);

  // Empty for a derived mesh outside its uploads.
  const std::vector<Vertex>& vertices() const { return arrays_.vertices; }
  const std::vector<uint32_t>& indices() const { return arrays_.indices; }
  const std::vector<Submesh>& submeshes() const { return submeshes_; }
  const Aabb& bounds() const { return bounds_; }
  size_t indexCount() const { return indexCount_; }
  size_t triangleCount() const { return indexCount_ / 3; }

  // For the renderer's upload: the arrays are there between the two calls.
  void holdArrays() const;
  void releaseArrays() const;

 private:
  // Refuses bad indices, and notes the bounds and the counts.
  void check();

  // Mutable only for a derived mesh, whose arrays come and go: what they hold never changes.
  mutable MeshArrays arrays_;
  std::vector<Submesh> submeshes_;
  Aabb bounds_;
  size_t indexCount_ = 0;
  Maker make_;  // empty: the mesh keeps its arrays
};

}  // namespace render
