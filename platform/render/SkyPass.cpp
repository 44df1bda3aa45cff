#include "platform/render/SkyPass.h"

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
}

SkyPass::~SkyPass() {
  if (context_.alive()) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SkyPass::draw(const glm::mat4& view, const glm::mat4& projection, const SkyLook& sky, const glm::vec3& toSun,
                   RenderCounters& counters) const {
  // Without the view's translation the far point minus nothing is the ray.
  const glm::mat4 turnOnly{glm::mat3(view)};
  const glm::mat4 clipToDirection = glm::inverse(projection * turnOnly);
  program_->use();
  glUniformMatrix4fv(clipToDirectionAt_, 1, GL_FALSE, glm::value_ptr(clipToDirection));
  glUniform3fv(topAt_, 1, glm::value_ptr(sky.top));
  glUniform3fv(horizonAt_, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(toSunAt_, 1, glm::value_ptr(toSun));
  glUniform3fv(sunColorAt_, 1, glm::value_ptr(sky.sun));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++counters.drawCalls;
  ++counters.triangles;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace render
