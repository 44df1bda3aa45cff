#pragma once
// Draws a mesh at its object's transform. Submesh i uses material i, or the
// last material when the list is shorter; a submesh whose material is null
// is not drawn.
//
// A static renderer is merged with the other static ones of its material into
// one batch, so a whole track costs a handful of draw calls. Its object may be
// switched on and off freely; moving it rebuilds its batch, which is meant to
// happen rarely (at load), not every frame.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace render {

class MeshRenderer : public engine::Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  // The first material, the one shared by every submesh of a one-material renderer.
  const std::shared_ptr<Material>& material() const;
  void setMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
  // The material of one submesh; empty when the renderer has none.
  const std::shared_ptr<Material>& materialFor(size_t submesh) const;

  bool isStatic() const { return static_; }
  void setStatic(bool isStatic) { static_ = isStatic; }
  bool castsShadows() const { return castsShadows_; }
  void setCastsShadows(bool casts) { castsShadows_ = casts; }
  // A detail is left out by cameras that draw no details (a map seen from
  // high above, where a car is a dot). Static renderers are never details.
  bool detail() const { return detail_; }
  void setDetail(bool detail) { detail_ = detail; }

  // Whether it has something to draw.
  bool drawable() const { return mesh_ && mesh_->indexCount() > 0 && !materials_.empty(); }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  bool static_ = false;
  bool castsShadows_ = true;
  bool detail_ = false;
};

}  // namespace render
