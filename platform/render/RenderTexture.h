#pragma once
// A picture a camera draws into instead of the screen (the mini-map), which
// the UI shows through its id: image.setTexture(texture->id()). Only its size
// lives here; the renderer keeps the GL side and makes it again after a lost
// context.
#include <cstdint>

#include <glm/glm.hpp>

namespace render {

class RenderTexture {
 public:
  RenderTexture(int width, int height) : id_(nextId_++) { resize(width, height); }

  // Never 0 (the UI's "no texture") and never reused while the program runs.
  uint32_t id() const { return id_; }
  int width() const { return size_.x; }
  int height() const { return size_.y; }
  const glm::ivec2& size() const { return size_; }
  void resize(int width, int height) { size_ = glm::max(glm::ivec2(width, height), glm::ivec2(1)); }

 private:
  static inline uint32_t nextId_ = 1;
  uint32_t id_;
  glm::ivec2 size_;
};

}  // namespace render
