#include "platform/render/Mesh.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace render {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<Submesh> submeshes)
    : arrays_{std::move(vertices), std::move(indices)}, submeshes_(std::move(submeshes)) {
  // Built by appending, the arrays have room to spare that nothing will use
  // while the mesh lives: up to half of them.
  arrays_.vertices.shrink_to_fit();
  arrays_.indices.shrink_to_fit();
  check();
}

Mesh::Mesh(const Aabb& bounds, size_t indexCount, Maker make)
    : submeshes_{{0, static_cast<uint32_t>(indexCount)}},
      bounds_(bounds),
      indexCount_(indexCount),
      make_(std::move(make)) {}

void Mesh::check() {
  const std::vector<uint32_t>& indices = arrays_.indices;
  const std::vector<Vertex>& vertices = arrays_.vertices;
  if (submeshes_.empty()) submeshes_.push_back({0, static_cast<uint32_t>(indices.size())});
  // A bad index would read past the vertex buffer on the GPU; refuse it here.
  for (uint32_t index : indices)
    if (index >= vertices.size())
      throw std::invalid_argument("mesh index " + std::to_string(index) + " is past its " +
                                  std::to_string(vertices.size()) + " vertices");
  for (const Submesh& s : submeshes_)
    if (s.firstIndex + uint64_t{s.indexCount} > indices.size())
      throw std::invalid_argument("submesh runs past the mesh's indices");
  for (const Vertex& v : vertices) bounds_.add(v.position);
  indexCount_ = indices.size();
}

void Mesh::holdArrays() const {
  if (!make_ || !arrays_.indices.empty() || indexCount_ == 0) return;
  arrays_ = make_();
  if (arrays_.indices.size() != indexCount_) throw std::logic_error("a derived mesh was made with other indices");
  for (uint32_t index : arrays_.indices)
    if (index >= arrays_.vertices.size()) throw std::logic_error("a derived mesh indexes past its vertices");
}

void Mesh::releaseArrays() const {
  if (make_) arrays_ = {};
}

}  // namespace render
