#pragma once
// Collects faces into a mesh. Every face is given with its outward normal and
// the writer orders its corners so it faces that way, so shape code never has
// to think about winding.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Mesh.h"

namespace render {

class MeshWriter {
 public:
  // Faces from here on go into a new submesh (a new material slot).
  void beginSubmesh();
  // The vertex colour of the faces that follow.
  void setColor(const glm::vec4& color);
  // Places the shapes that follow: their points are turned, then moved.
  void setPlacement(const glm::vec3& offset, const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f));

  // A flat triangle or quad (corners in order round the edge, either way round).
  void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal);
  void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
               const glm::vec3& normal);
  // A quad whose corners carry their own normals (smooth surfaces); `outward`
  // only decides which way it faces.
  void addSmoothQuad(const glm::vec3 (&corners)[4], const glm::vec3 (&normals)[4], const glm::vec3& outward);
  // A box centred on `centre`.
  void addBox(const glm::vec3& centre, const glm::vec3& size);
  // A cylinder along its local Y axis, centred on `centre`.
  void addCylinder(const glm::vec3& centre, float radius, float height, int segments);

  std::shared_ptr<const Mesh> finish();

 private:
  uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal);
  void addFace(const uint32_t* corners, int count, const glm::vec3& outward);

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  glm::u8vec4 color_{255};
  glm::vec3 offset_{0.f};
  glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace render
