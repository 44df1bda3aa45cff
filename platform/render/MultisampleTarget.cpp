/*
 * Keeps one framebuffer with multisampled colour and depth storage and reuses it while the
 * requested size and sample count stay the same. Drawing goes between bind and resolveInto, which
 * reduces the samples to one colour per pixel in an ordinary framebuffer. Release zeroes the
 * handles, and a zero framebuffer_ makes the next bind build anew, also after a failure.
 */
#include "platform/render/MultisampleTarget.h"

#include <algorithm>

namespace render {

MultisampleTarget::~MultisampleTarget() {
  if (context_.alive()) release();
}

void MultisampleTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  samples_ = 0;
}

bool MultisampleTarget::bind(glm::ivec2 size, int samples) {
  // Compares the count asked for, not the one granted: with a limit of 4, asking for 8 leaves
  // samples_ at 4, and comparing that would rebuild on every call.
  if (framebuffer_ && size == size_ && samples == asked_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  release();
  size_ = size;
  asked_ = samples;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const int used = std::min(samples, static_cast<int>(most));
  if (used < 2) return false;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release();
    return false;
  }
  samples_ = used;
  return true;
}

void MultisampleTarget::resolveInto(GLuint target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // A multisample resolve needs identical source and destination rectangles. Depth stays behind.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace render
