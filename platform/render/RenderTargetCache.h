#pragma once
// The GL framebuffers behind render textures: a colour texture drawn into,
// a depth buffer, and the copy the UI shows, made on first use and again
// when the texture is resized. A target goes when its texture has gone
// (checked once a frame).
//
// The UI samples a copy because a software GPU, asked to sample a texture it
// also draws into, first finishes all the work queued before that draw (2 to
// 4 ms a frame here); a copy taken once the picture is finished costs one
// memcpy.
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/GlContextRef.h"
#include "platform/render/RenderTexture.h"

namespace render {

class RenderTargetCache {
 public:
  explicit RenderTargetCache(const GlContextRef& context) : context_(context) {}
  ~RenderTargetCache();
  RenderTargetCache(const RenderTargetCache&) = delete;
  RenderTargetCache& operator=(const RenderTargetCache&) = delete;

  // Binds the texture's framebuffer for drawing. False (and nothing bound)
  // when the driver cannot make it.
  bool bind(const std::shared_ptr<RenderTexture>& texture);
  // Whether the texture's target is made at its size, so holds what was last drawn.
  bool current(const RenderTexture& texture) const;
  // The framebuffer of a target already made; 0 when none.
  GLuint framebuffer(const RenderTexture* texture) const;
  // Notes that a view has been drawn into the texture's target.
  void drew(const RenderTexture& texture);
  // Copies what was drawn since the last call into the textures the UI shows.
  void publish();
  // The texture the UI shows for the render texture with this id; 0 when none.
  GLuint shownTextureById(uint32_t id) const;
  // Frees the targets of textures that no longer exist.
  void sweep();

 private:
  struct GpuTarget {
    std::weak_ptr<const RenderTexture> source;
    glm::ivec2 size{0};
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    GLuint shown = 0;
    bool drawn = false;  // since the last publish()
  };
  static bool make(GpuTarget& target);
  static void release(GpuTarget& target);

  GlContextRef context_;
  std::unordered_map<const RenderTexture*, GpuTarget> targets_;
};

}  // namespace render
