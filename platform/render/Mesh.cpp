#include "platform/render/Mesh.h"

#include <stdexcept>
#include <string>

namespace render {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Submesh> submeshes)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), submeshes_(std::move(submeshes)) {
  if (submeshes_.empty()) submeshes_.push_back({0, static_cast<uint32_t>(indices_.size())});
  // A bad index would read past the vertex buffer on the GPU; refuse it here.
  for (uint32_t index : indices_)
    if (index >= vertices_.size())
      throw std::invalid_argument("mesh index " + std::to_string(index) + " is past its " +
                                  std::to_string(vertices_.size()) + " vertices");
  for (const Submesh& s : submeshes_)
    if (s.firstIndex + uint64_t{s.indexCount} > indices_.size())
      throw std::invalid_argument("submesh runs past the mesh's indices");
  for (const Vertex& v : vertices_) bounds_.add(v.position);
}

}  // namespace render
