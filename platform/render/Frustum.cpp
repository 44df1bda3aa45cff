/*
 * Takes the six clip planes out of a view-projection matrix and rejects a box that lies wholly
 * behind one of them.
 */
#include "platform/render/Frustum.h"

namespace render {

Frustum::Frustum(const glm::mat4& m) {
  // glm indexes by column first, so the rows are gathered by hand.
  const glm::vec4 row[4] = {glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]),
                            glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
                            glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]),
                            glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
  for (int axis = 0; axis < 3; ++axis) {
    // A visible point has -w <= x <= w in clip space, which gives w + x >= 0 and w - x >= 0; y and
    // z work alike. The planes stay unnormalised because only the sign is tested.
    planes_[axis * 2] = row[3] + row[axis];
    planes_[axis * 2 + 1] = row[3] - row[axis];
  }
}

bool Frustum::intersects(const Aabb& box) const {
  if (box.empty()) return false;
  for (const glm::vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    const glm::vec3 corner(p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                           p.z >= 0.f ? box.max.z : box.min.z);
    if (glm::dot(glm::vec3(p), corner) + p.w < 0.f) return false;
  }
  // A box outside the frustum but behind no single plane still passes, so true means possibly
  // visible.
  return true;
}

}  // namespace render
