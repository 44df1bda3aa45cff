#include "platform/render/GpuMeshCache.h"

#include <cstddef>

namespace render {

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
  // whose memory now holds this one.
  if (found != meshes_.end() && found->second.source.lock() == mesh) {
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
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  mesh->releaseArrays();
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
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
