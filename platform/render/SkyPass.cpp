/*
 * Fills what the solid world left bare with sky and, below the horizon, distant ground. create()
 * builds two programs from one fragment source. draw() turns the view into a matrix from clip
 * space to rays, cuts the screen along the horizon with keepWhere(), and gives each part to
 * drawPart() with the cheaper program that can paint it. It has to run after the solid world,
 * against a depth buffer cleared to 1.
 */
#include "platform/render/SkyPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ShaderSources.h"

namespace render {

std::unique_ptr<SkyPass> SkyPass::create(const GlContextRef& context, std::string& error) {
  auto above = GlProgram::build(context, "sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (!above) return nullptr;
  const std::string groundSource = shaders::withDefine(shaders::kSkyFragment, shaders::kGroundDefine);
  auto ground = GlProgram::build(context, "sky and ground", shaders::kSkyVertex, groundSource.c_str(), error);
  if (!ground) return nullptr;
  return std::unique_ptr<SkyPass>(new SkyPass(context, std::move(above), std::move(ground)));
}

// Both programs share this struct, though the camera, ground and fog names exist only in the one
// built with GROUND. For a name a program lacks, GL's location is -1, and values set there are
// ignored.
SkyPass::Program::Program(std::unique_ptr<GlProgram> built) : program(std::move(built)) {
  const GlProgram& p = *program;
  clipToDirection = p.uniform("uClipToDirection");
  corners = p.uniform("uCorners");
  top = p.uniform("uTop");
  horizon = p.uniform("uHorizon");
  toSun = p.uniform("uToSun");
  sunColor = p.uniform("uSunColor");
  camera = p.uniform("uCamera");
  ground = p.uniform("uGround");
  groundColor = p.uniform("uGroundColor");
  fogColor = p.uniform("uFogColor");
}

SkyPass::SkyPass(const GlContextRef& context, std::unique_ptr<GlProgram> aboveHorizon,
                 std::unique_ptr<GlProgram> withGround)
    : context_(context), aboveHorizon_(std::move(aboveHorizon)), withGround_(std::move(withGround)) {
  // With no attributes enabled, the draw does not depend on arrays another pass left bound.
  glGenVertexArrays(1, &emptyVertexArray_);
}

SkyPass::~SkyPass() {
  if (context_.alive()) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Walks the edges, keeping corners where x, y and 1 weighted by `side` sum to zero or more, and
// adding a corner where an edge crosses. For side (0, 1, 0) the whole view becomes (1, 0), (1, 1),
// (-1, 1), (-1, 0). The division cannot be by zero, as the two signs differ. If everything is cut
// away the count is 0.
SkyPass::Polygon SkyPass::keepWhere(const Polygon& polygon, const glm::vec3& side) {
  Polygon kept;
  auto value = [&side](glm::vec2 p) { return side.x * p.x + side.y * p.y + side.z; };
  for (int i = 0; i < polygon.count; ++i) {
    const glm::vec2 a = polygon.corners[i], b = polygon.corners[(i + 1) % polygon.count];
    const float va = value(a), vb = value(b);
    if (va >= 0.f) kept.corners[kept.count++] = a;
    // A convex polygon cut by a line gains at most one corner.
    if ((va >= 0.f) != (vb >= 0.f) && kept.count < static_cast<int>(kept.corners.size()))
      kept.corners[kept.count++] = a + (b - a) * (va / (va - vb));
  }
  return kept;
}

void SkyPass::draw(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& camera, const SkyLook& sky,
                   const Light& light, RenderCounters& counters) const {
  // Without the view's translation the far point minus nothing is the ray.
  const glm::mat4 turnOnly{glm::mat3(view)};
  const glm::mat4 clipToDirection = glm::inverse(projection * turnOnly);
  const Polygon wholeView{{glm::vec2(-1.f, -1.f), glm::vec2(1.f, -1.f), glm::vec2(1.f, 1.f), glm::vec2(-1.f, 1.f)}, 4};

  // Only where the depth is still the cleared far plane: what nothing solid covers.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared value, so GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVertexArray_);
  const bool groundShown = sky.ground && camera.y > sky.groundHeight;
  // A ray's height over its divisor, both linear across the view; the
  // divisor is the same everywhere for a perspective view, so the sign of
  // the height alone is which side of the horizon a pixel lies.
  const glm::vec4 up = glm::row(clipToDirection, 1), divisor = glm::row(clipToDirection, 3);
  // On the far plane z and w are both 1, so these two terms are the divisor's constant part.
  const float w = divisor.z + divisor.w;
  const bool flatDivisor = std::abs(divisor.x) + std::abs(divisor.y) <= 1e-6f * std::abs(w) && w != 0.f;
  if (!groundShown) {
    drawPart(aboveHorizon_, wholeView, clipToDirection, camera, sky, light, counters);
  } else if (!flatDivisor) {
    // The horizon cannot be cut as a straight line here, so the dearer program decides for each
    // pixel.
    drawPart(withGround_, wholeView, clipToDirection, camera, sky, light, counters);
  } else {
    // A negative divisor would turn the ray round, so its sign is folded in to keep positive
    // meaning up.
    const glm::vec3 height = glm::vec3(up.x, up.y, up.z + up.w) * (w > 0.f ? 1.f : -1.f);
    drawPart(aboveHorizon_, keepWhere(wholeView, height), clipToDirection, camera, sky, light, counters);
    drawPart(withGround_, keepWhere(wholeView, -height), clipToDirection, camera, sky, light, counters);
  }
  // Depth writes go back on for later passes and clears; the depth function stays GL_LEQUAL.
  glDepthMask(GL_TRUE);
}

void SkyPass::drawPart(const Program& p, const Polygon& part, const glm::mat4& clipToDirection,
                       const glm::vec3& camera, const SkyLook& sky, const Light& light,
                       RenderCounters& counters) const {
  // Looking straight up or down leaves one of the two parts empty.
  if (part.count < 3) return;
  p.program->use();
  glUniformMatrix4fv(p.clipToDirection, 1, GL_FALSE, glm::value_ptr(clipToDirection));
  glUniform2fv(p.corners, part.count, glm::value_ptr(part.corners[0]));
  glUniform3fv(p.top, 1, glm::value_ptr(sky.top));
  glUniform3fv(p.horizon, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(p.toSun, 1, glm::value_ptr(light.toSun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(sky.sun));
  glUniform3fv(p.camera, 1, glm::value_ptr(camera));
  const FogLook& fog = light.fog;
  // With fog off the huge span makes its share practically zero; with it on, the minimum prevents
  // a division by zero.
  const float span = fog.enabled ? std::max(fog.end - fog.start, 1e-3f) : 1e9f;
  glUniform4f(p.ground, sky.ground ? 1.f : 0.f, sky.groundHeight, fog.start, 1.f / span);
  const glm::vec3 lit = sky.groundColour * light.groundLight;
  glUniform3fv(p.groundColor, 1, glm::value_ptr(lit));
  glUniform3fv(p.fogColor, 1, glm::value_ptr(fog.color));
  glDrawArrays(GL_TRIANGLE_FAN, 0, part.count);
  ++counters.drawCalls;
  // A fan of five corners is three triangles.
  counters.triangles += part.count - 2;
}

}  // namespace render
