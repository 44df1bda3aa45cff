#pragma once
// One shadow map that follows the camera: a square of the world around a
// point a little ahead of the camera, seen from the sun. Its centre moves in
// whole texels so the shadows' edges do not crawl as the camera moves.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/GlContextRef.h"

namespace render {

class ShadowMap {
 public:
  ShadowMap(const GlContextRef& context, int resolution);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool usable() const { return framebuffer_ != 0; }
  int resolution() const { return resolution_; }
  GLuint texture() const { return texture_; }

  // Places the map for a camera; `coverage` is the width of the square covered.
  void fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, const glm::vec3& sunDirection,
           float coverage);
  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  // From world space to the map's texture coordinates and depth (0..1).
  glm::mat4 shadowMatrix() const;

  // Binds the map's framebuffer and clears it, ready for the depth pass.
  void beginDrawing();

 private:
  GlContextRef context_;
  int resolution_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  glm::mat4 lightViewProjection_{1.f};
};

}  // namespace render
