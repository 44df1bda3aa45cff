/*
 * Maps each render texture's address to its GL objects and rebuilds them when the texture or its
 * size no longer matches. A view calls bind, draws, then reports it with drew; publish later
 * copies just the reported targets into the textures that shownTextureById hands out. The map
 * holds textures weakly, so it never keeps one alive, and sweep frees the entries whose texture
 * has gone.
 */
#include "platform/render/RenderTargetCache.h"

#include "platform/engine/Log.h"

namespace render {

RenderTargetCache::~RenderTargetCache() {
  // GL names die with their context, so nothing is left to delete once it has gone.
  if (!context_.alive()) return;
  for (auto& [texture, target] : targets_) release(target);
}

// Also serves half-built targets, since GL ignores a zero name when deleting. Dropping `shown` too
// makes publish create a copy of the new size after a resize.
void RenderTargetCache::release(GpuTarget& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
  glDeleteTextures(1, &target.shown);
  target.framebuffer = target.color = target.depth = target.shown = 0;
  target.drawn = false;
}

namespace {

GLuint makeColorTexture(glm::ivec2 size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with the single level made here the texture
  // would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

bool RenderTargetCache::make(GpuTarget& target) {
  target.color = makeColorTexture(target.size);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.size.x, target.size.y);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool RenderTargetCache::bind(const std::shared_ptr<RenderTexture>& texture) {
  GpuTarget& target = targets_[texture.get()];
  // The address alone proves nothing, as a new texture may be allocated where a dead one was; the
  // weak pointer tells them apart.
  const bool stale = target.source.lock() != texture || target.size != texture->size();
  if (stale) {
    if (target.framebuffer) release(target);
    target.source = texture;
    target.size = texture->size();
    if (!make(target)) {
      engine::Log::error("cannot make a " + std::to_string(target.size.x) + "x" + std::to_string(target.size.y) +
                         " render target");
      // Source and size stay recorded, so later calls find the target not stale and return false
      // below without retrying or logging again, until the texture is resized or replaced.
      release(target);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  if (!target.framebuffer) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  return true;
}

bool RenderTargetCache::current(const RenderTexture& texture) const {
  auto found = targets_.find(&texture);
  if (found == targets_.end()) return false;
  const GpuTarget& target = found->second;
  return target.framebuffer && target.source.lock().get() == &texture && target.size == texture.size();
}

GLuint RenderTargetCache::framebuffer(const RenderTexture* texture) const {
  auto found = targets_.find(texture);
  return found == targets_.end() || found->second.source.expired() ? 0 : found->second.framebuffer;
}

// Does nothing for a texture without a built target, so publish never reads from framebuffer 0.
void RenderTargetCache::drew(const RenderTexture& texture) {
  auto found = targets_.find(&texture);
  if (found != targets_.end() && found->second.framebuffer) found->second.drawn = true;
}

void RenderTargetCache::publish() {
  bool copied = false;
  for (auto& [texture, target] : targets_) {
    if (!target.drawn) continue;
    // Made on first use: a target the UI never shows (a smaller 3D view) needs none.
    if (!target.shown) target.shown = makeColorTexture(target.size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glBindTexture(GL_TEXTURE_2D, target.shown);
    // Copies from the bound read framebuffer into the bound texture, hence the two binds above.
    // Both have the target's size, so the whole picture fits.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target.size.x, target.size.y);
    target.drawn = false;
    copied = true;
  }
  if (copied) glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Searches the entries one by one, as the map is keyed by address and not by id. Gives 0 for a
// target not yet published.
GLuint RenderTargetCache::shownTextureById(uint32_t id) const {
  for (const auto& [texture, target] : targets_)
    if (const auto source = target.source.lock(); source && source->id() == id) return target.shown;
  return 0;
}

void RenderTargetCache::sweep() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.source.expired()) {
      release(it->second);
      // Erasing invalidates this iterator, so the loop goes on from the one returned.
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
