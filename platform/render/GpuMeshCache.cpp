#include "platform/render/GpuMeshCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/packing.hpp>

namespace render {
namespace {

// A vertex as the GPU keeps it: the normal in ten bits an axis (steps of a
// five-hundredth, finer than the shading shows once it is normalised again),
// 20 bytes where the CPU's vertex takes 28. The driver's copies of the
// track's meshes are megabytes.
struct GpuVertex {
  glm::vec3 position;
  uint32_t normal;
  glm::u8vec4 color;
};

std::vector<GpuVertex> packed(const std::vector<Vertex>& vertices) {
  std::vector<GpuVertex> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices)
    out.push_back({v.position, glm::packSnorm3x10_1x2(glm::vec4(v.normal, 0.f)), v.color});
  return out;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  if (!context_.alive()) return;
  for (auto& [mesh, gpu] : meshes_) release(gpu);
}

void GpuMeshCache::release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

void GpuMeshCache::bind(const std::shared_ptr<const Mesh>& mesh) {
  auto found = meshes_.find(mesh.get());
  // A live entry under this address may still belong to a mesh that died and
  // whose memory now holds this one. The two share their owner only when they
  // are the same mesh, and asking that takes no lock, which every draw would.
  if (found != meshes_.end() && !found->second.source.owner_before(mesh) &&
      !mesh.owner_before(found->second.source)) {
    glBindVertexArray(found->second.vertexArray);
    return;
  }
  if (found != meshes_.end()) {
    release(found->second);
    meshes_.erase(found);
  }
  GpuMesh gpu;
  gpu.source = mesh;
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  mesh->holdArrays();
  {
    const std::vector<GpuVertex> vertices = packed(mesh->vertices());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  mesh->releaseArrays();
  constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
  meshes_.emplace(mesh.get(), gpu);
}

void GpuMeshCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
