#pragma once
// A multisampled colour and depth buffer the 3D view is drawn into and then
// resolved into a plain framebuffer of the same size, so that the edges of
// the world are smooth wherever the GPU offers multisampling. Made on first
// use and again when the size or the sample count changes.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/GlContextRef.h"

namespace render {

class MultisampleTarget {
 public:
  explicit MultisampleTarget(const GlContextRef& context) : context_(context) {}
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds it for drawing with up to `samples` samples (never more than the
  // GPU's most). False, with nothing bound, when it cannot be made.
  bool bind(glm::ivec2 size, int samples);
  // The samples it really has, once bound.
  int samples() const { return samples_; }
  // Resolves what was drawn into the framebuffer `target` (0: the window's),
  // which must be of the same size.
  void resolveInto(GLuint target) const;

 private:
  void release();

  GlContextRef context_;
  glm::ivec2 size_{0};
  int asked_ = 0;
  int samples_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace render
