#pragma once
// The GL copies of meshes, made on first draw. A copy goes when its mesh has
// gone (checked once a frame), and the whole cache goes with its context.
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/render/GlContextRef.h"
#include "platform/render/Mesh.h"

namespace render {

class GpuMeshCache {
 public:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
  };

  explicit GpuMeshCache(const GlContextRef& context) : context_(context) {}
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // Binds the mesh's vertex array, uploading it first if needed.
  void bind(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void sweep();

 private:
  void release(GpuMesh& gpu);

  GlContextRef context_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace render
