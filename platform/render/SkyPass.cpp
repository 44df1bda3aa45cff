#include "platform/render/SkyPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ShaderSources.h"

namespace render {

std::unique_ptr<SkyPass> SkyPass::create(const GlContextRef& context, std::string& error) {
  auto program = GlProgram::build(context, "sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<SkyPass>(new SkyPass(context, std::move(program)));
}

SkyPass::SkyPass(const GlContextRef& context, std::unique_ptr<GlProgram> program)
    : context_(context), program_(std::move(program)) {
  glGenVertexArrays(1, &emptyVertexArray_);
  clipToDirectionAt_ = program_->uniform("uClipToDirection");
  topAt_ = program_->uniform("uTop");
  horizonAt_ = program_->uniform("uHorizon");
  toSunAt_ = program_->uniform("uToSun");
  sunColorAt_ = program_->uniform("uSunColor");
  cameraAt_ = program_->uniform("uCamera");
  groundAt_ = program_->uniform("uGround");
  groundColorAt_ = program_->uniform("uGroundColor");
  fogColorAt_ = program_->uniform("uFogColor");
}

SkyPass::~SkyPass() {
  if (context_.alive()) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SkyPass::draw(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& camera, const SkyLook& sky,
                   const Light& light, RenderCounters& counters) const {
  // Without the view's translation the far point minus nothing is the ray.
  const glm::mat4 turnOnly{glm::mat3(view)};
  const glm::mat4 clipToDirection = glm::inverse(projection * turnOnly);
  program_->use();
  glUniformMatrix4fv(clipToDirectionAt_, 1, GL_FALSE, glm::value_ptr(clipToDirection));
  glUniform3fv(topAt_, 1, glm::value_ptr(sky.top));
  glUniform3fv(horizonAt_, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(toSunAt_, 1, glm::value_ptr(light.toSun));
  glUniform3fv(sunColorAt_, 1, glm::value_ptr(sky.sun));
  glUniform3fv(cameraAt_, 1, glm::value_ptr(camera));
  const FogLook& fog = light.fog;
  const float span = fog.enabled ? std::max(fog.end - fog.start, 1e-3f) : 1e9f;
  glUniform4f(groundAt_, sky.ground ? 1.f : 0.f, sky.groundHeight, fog.start, 1.f / span);
  const glm::vec3 lit = sky.groundColour * light.groundLight;
  glUniform3fv(groundColorAt_, 1, glm::value_ptr(lit));
  glUniform3fv(fogColorAt_, 1, glm::value_ptr(fog.color));
  // Only where the depth is still the cleared far plane: what nothing solid covers.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++counters.drawCalls;
  ++counters.triangles;
  glDepthMask(GL_TRUE);
}

}  // namespace render
