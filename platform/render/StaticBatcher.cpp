#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/MeshRenderer.h"

namespace render {
namespace {

// FNV-1a over raw bytes: only equality matters, and the inputs are plain data.
uint64_t mix(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// A submesh's triangles, and the vertices they use, which lie from `low` to `high`.
struct Span {
  std::vector<uint32_t>::const_iterator first, last;
  uint32_t low = 0, high = 0;
  bool empty() const { return first == last; }
};

Span spanOf(const Mesh& mesh, uint32_t submesh) {
  const Submesh& part = mesh.submeshes()[submesh];
  Span span{mesh.indices().begin() + part.firstIndex, mesh.indices().begin() + part.firstIndex + part.indexCount};
  if (span.empty()) return span;
  const auto [low, high] = std::minmax_element(span.first, span.last);
  span.low = *low;
  span.high = *high;
  return span;
}

}  // namespace

bool StaticBatcher::Placement::operator==(const Placement& other) const {
  return mesh == other.mesh && submesh == other.submesh && material == other.material &&
         castsShadows == other.castsShadows && std::memcmp(&model, &other.model, sizeof model) == 0;
}

void StaticBatcher::update(const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& statics) {
  // A still track places everything as it did last frame; that is cheaper to
  // see than the cells and signatures are to work out again.
  std::swap(placements_, previous_);
  placements_.clear();
  for (const auto& [renderer, model] : statics) {
    const auto submeshes = static_cast<uint32_t>(renderer->mesh()->submeshes().size());
    for (uint32_t s = 0; s < submeshes; ++s)
      if (const Material* material = renderer->materialFor(s).get())
        placements_.push_back({renderer->mesh().get(), s, material, renderer->castsShadows(), model});
  }
  if (placements_ != previous_) regroup(statics);
}

void StaticBatcher::regroup(const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& statics) {
  for (auto& [key, batch] : batches_) {
    batch.members.clear();
    batch.signature = kNoMembers;
  }
  for (const auto& [renderer, model] : statics) {
    const auto& submeshes = renderer->mesh()->submeshes();
    const glm::vec3 centre = renderer->mesh()->bounds().transformed(model).centre();
    const int cellX = static_cast<int>(std::floor(centre.x / kCellSize));
    const int cellZ = static_cast<int>(std::floor(centre.z / kCellSize));
    for (uint32_t s = 0; s < submeshes.size(); ++s) {
      const std::shared_ptr<Material>& material = renderer->materialFor(s);
      if (!material) continue;
      Batch& batch = batches_[{material.get(), renderer->castsShadows(), cellX, cellZ}];
      if (!batch.material) {
        batch.material = material;
        batch.castsShadows = renderer->castsShadows();
      }
      batch.members.push_back({renderer->mesh(), s, model});
      const Mesh* mesh = renderer->mesh().get();
      batch.signature = mix(batch.signature, &mesh, sizeof mesh);
      batch.signature = mix(batch.signature, &s, sizeof s);
      batch.signature = mix(batch.signature, &model, sizeof model);
    }
  }
  items_.clear();
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& batch = it->second;
    if (batch.members.empty()) {
      it = batches_.erase(it);
      continue;
    }
    if (!batch.merged || batch.signature != batch.builtSignature) {
      rebuild(batch);
      ++rebuildCount_;
    }
    items_.push_back({batch.merged, 0, batch.material.get(), glm::mat4(1.f), batch.merged->bounds(),
                      batch.castsShadows});
    ++it;
  }
}

void StaticBatcher::rebuild(Batch& batch) {
  // The merged mesh is drawn from its GPU copy, so its arrays are made only
  // for the upload and dropped after it: a track's batches never sit on the
  // CPU all at once. Their bounds are found without keeping the vertices.
  auto members = std::make_shared<const std::vector<Member>>(batch.members);
  Aabb bounds;
  size_t indexCount = 0;
  for (const Member& m : *members) {
    const Span span = spanOf(*m.mesh, m.submesh);
    if (span.empty()) continue;
    for (uint32_t v = span.low; v <= span.high; ++v)
      bounds.add(glm::vec3(m.model * glm::vec4(m.mesh->vertices()[v].position, 1.f)));
    indexCount += static_cast<size_t>(span.last - span.first);
  }
  batch.merged = std::make_shared<const Mesh>(bounds, indexCount, [members] { return merge(*members); });
  batch.builtSignature = batch.signature;
  batch.built = std::move(members);
}

MeshArrays StaticBatcher::merge(const std::vector<Member>& members) {
  // Counted first, so the arrays are made at their size rather than grown to twice it.
  size_t vertexCount = 0, indexCount = 0;
  for (const Member& m : members) {
    const Span span = spanOf(*m.mesh, m.submesh);
    if (span.empty()) continue;
    vertexCount += span.high - span.low + 1;
    indexCount += static_cast<size_t>(span.last - span.first);
  }
  MeshArrays merged;
  std::vector<Vertex>& vertices = merged.vertices;
  std::vector<uint32_t>& indices = merged.indices;
  vertices.reserve(vertexCount);
  indices.reserve(indexCount);
  for (const Member& m : members) {
    const Span span = spanOf(*m.mesh, m.submesh);
    if (span.empty()) continue;
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
    for (uint32_t v = span.low; v <= span.high; ++v) {
      const Vertex& source = m.mesh->vertices()[v];
      vertices.push_back({glm::vec3(m.model * glm::vec4(source.position, 1.f)),
                          glm::normalize(normalMatrix * source.normal), source.color});
    }
    // A mirroring scale turns faces inside out unless their corners swap.
    const bool mirrored = glm::determinant(glm::mat3(m.model)) < 0.f;
    for (auto i = span.first; i != span.last; i += 3) {
      indices.push_back(base + i[0] - span.low);
      indices.push_back(base + (mirrored ? i[2] : i[1]) - span.low);
      indices.push_back(base + (mirrored ? i[1] : i[2]) - span.low);
    }
  }
  return merged;
}

}  // namespace render
