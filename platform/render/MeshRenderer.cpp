/*
 * Holds the materials as one list, where the single-material calls are the case of one entry or
 * none.
 */
#include "platform/render/MeshRenderer.h"

namespace render {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  setMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
    : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

const std::shared_ptr<Material>& MeshRenderer::material() const { return materialFor(0); }

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  // A null material leaves the list empty rather than holding a null, so drawable() becomes false.
  materials_.clear();
  if (material) materials_.push_back(std::move(material));
}

const std::shared_ptr<Material>& MeshRenderer::materialFor(size_t submesh) const {
  // The result is a reference, so the empty answer has to outlive the call.
  static const std::shared_ptr<Material> none;
  if (materials_.empty()) return none;
  return materials_[submesh < materials_.size() ? submesh : materials_.size() - 1];
}

}  // namespace render
