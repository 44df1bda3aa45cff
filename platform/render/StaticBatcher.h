#pragma once
// Merges static renderers that share a material and a cell of the ground
// (kCellSize square, by where each piece's bounds are centred) into one mesh
// in world space, so a track of hundreds of pieces costs a few draw calls per
// material, while culling still drops the cells out of view. Colours stay on
// the material, so a colour change needs no rebuild; a batch is rebuilt only
// when its members, their meshes or their places change.
#include <cstdint>
#include <map>
#include <memory>
#include <compare>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContent.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace render {

class MeshRenderer;

class StaticBatcher {
 public:
  // Metres: a few track pieces, and a view of a race holds a handful of cells.
  static constexpr float kCellSize = 80.f;

  // Called once a frame with the static renderers that are drawn this frame,
  // in a stable order, each with its world matrix.
  void update(const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& statics);
  // One draw item per batch, in a fixed order.
  const std::vector<DrawItem>& items() const { return items_; }
  // How many batches were merged since the start (a still scene merges none).
  long rebuildCount() const { return rebuildCount_; }

 private:
  struct Member {
    std::shared_ptr<const Mesh> mesh;
    uint32_t submesh;
    glm::mat4 model;
  };
  struct Batch {
    std::shared_ptr<Material> material;
    bool castsShadows = true;
    std::vector<Member> members;
    uint64_t signature = kNoMembers;
    uint64_t builtSignature = kNoMembers;
    std::shared_ptr<const Mesh> merged;
    // The members of the last build; they keep their meshes alive so a
    // signature can never match a different mesh at a reused address.
    std::shared_ptr<const std::vector<Member>> built;
  };
  struct Key {
    const Material* material;
    bool castsShadows;
    int cellX, cellZ;
    auto operator<=>(const Key&) const = default;
  };
  // One submesh as this frame places it: when every one matches the last
  // frame's, the batches stand as they are and nothing is regrouped.
  struct Placement {
    const Mesh* mesh;
    uint32_t submesh;
    const Material* material;
    bool castsShadows;
    glm::mat4 model;
    bool operator==(const Placement& other) const;
  };
  // The signature of a batch before any member is mixed in.
  static constexpr uint64_t kNoMembers = 1469598103934665603ull;

  static void rebuild(Batch& batch);
  // The members' triangles in world space, as one mesh's arrays.
  static MeshArrays merge(const std::vector<Member>& members);

  void regroup(const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& statics);

  std::map<Key, Batch> batches_;
  // The last frame's, whose meshes and materials the batches keep alive, so
  // an address seen again is the same mesh or material.
  std::vector<Placement> placements_;
  std::vector<Placement> previous_;
  std::vector<DrawItem> items_;
  long rebuildCount_ = 0;
};

}  // namespace render
