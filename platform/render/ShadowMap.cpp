/*
 * Owns a depth texture and its framebuffer, and works out the sun's matrices for them. Check
 * usable() once after construction; then each frame call fit(), beginDrawing(), draw the casters
 * with lightViewProjection(), and sample with shadowMatrix(). Both matrices come from the last
 * fit(), so it must not run between drawing and sampling.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"

namespace render {
namespace {

// How far behind the covered square the sun's eye stands, so tall things
// outside the square still cast into it.
constexpr float kSunReach = 150.f;

}  // namespace

ShadowMap::ShadowMap(const GlContextRef& context, int resolution)
    : context_(context), resolution_(std::clamp(resolution, 256, 4096)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Sixteen bits step 6 mm over the sun's 360 m of depth, finer than the
  // bias that keeps surfaces from shadowing themselves, at half the memory
  // (and half the clearing and reading) of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution_, resolution_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A shadow sampler needs comparison on, and OpenGL ES allows linear filtering of depth only with
  // it. A lookup then gives 1 where the point is no deeper than the stored depth, which is to say
  // lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine::Log::warning("this GPU cannot draw a shadow map; shadows are off");
    glDeleteFramebuffers(1, &framebuffer_);
    // Zero is what usable() tests. The texture is kept until the destructor.
    framebuffer_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  if (!context_.alive()) return;
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, const glm::vec3& sunDirection,
                    float coverage) {
  const float half = std::max(coverage, 1.f) * 0.5f;
  const glm::vec3 sun = glm::normalize(sunDirection);
  // With the sun almost overhead, the usual up would be parallel to it and lookAtLH would break
  // down.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.f), sun, up);

  glm::vec3 centre = cameraPosition + cameraForward * (half * 0.7f);
  glm::vec3 inSunSpace = glm::vec3(turn * glm::vec4(centre, 1.f));
  // A width of 102.4 at 1024 texels gives 0.1, so an x of 3.27 snaps to 3.2. Depth is left
  // unsnapped, as it does not move texels sideways.
  const float texel = 2.f * half / static_cast<float>(resolution_);
  inSunSpace.x = std::floor(inSunSpace.x / texel) * texel;
  inSunSpace.y = std::floor(inSunSpace.y / texel) * texel;
  centre = glm::vec3(glm::inverse(turn) * glm::vec4(inSunSpace, 1.f));

  const float reach = kSunReach + half;
  // Must use the same `up` as `turn`, or the snapping would follow other axes than the map's.
  const glm::mat4 view = glm::lookAtLH(centre - sun * reach, centre, up);
  const glm::mat4 projection = glm::orthoLH_NO(-half, half, -half, half, 0.f, reach * 2.f);
  lightViewProjection_ = projection * view;
}

glm::mat4 ShadowMap::shadowMatrix() const {
  const glm::mat4 toUnit = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  return toUnit * lightViewProjection_;
}

void ShadowMap::beginDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, resolution_, resolution_);
  // glClear obeys the depth mask, so it has to be on first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
