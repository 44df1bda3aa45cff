#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"

namespace render {
namespace {

// The shadow map's texture unit; unit 0 stays free for others.
constexpr GLint kShadowUnit = 1;
// The narrowest strip a view draws, in pixels.
constexpr float kNarrowestPixels = 0.25f;

// Bit for bit, so a model the program holds is sent again only when any of its
// numbers differ, even a zero's sign.
bool holds(const std::optional<glm::mat4>& held, const glm::mat4& model) {
  return held && std::memcmp(&*held, &model, sizeof model) == 0;
}

}  // namespace

std::unique_ptr<SceneDrawer> SceneDrawer::create(const GlContextRef& context, std::string& error) {
  const std::string shadowedSource = shaders::withDefine(shaders::kLitFragment, shaders::kShadowsDefine);
  auto shadowed = GlProgram::build(context, "lit", shaders::kLitVertex, shadowedSource.c_str(), error);
  if (!shadowed) return nullptr;
  auto unshadowed = GlProgram::build(context, "lit without shadows", shaders::kLitVertex, shaders::kLitFragment, error);
  if (!unshadowed) return nullptr;
  auto depth = GlProgram::build(context, "depth", shaders::kDepthVertex, shaders::kDepthFragment, error);
  if (!depth) return nullptr;
  return std::unique_ptr<SceneDrawer>(new SceneDrawer(std::move(shadowed), std::move(unshadowed), std::move(depth)));
}

SceneDrawer::LitProgram::LitProgram(std::unique_ptr<GlProgram> built) : program(std::move(built)) {
  const GlProgram& p = *program;
  at = {p.uniform("uModel"),        p.uniform("uNormalMatrix"),  p.uniform("uViewProjection"),
        p.uniform("uShadowMatrix"), p.uniform("uColor"),         p.uniform("uToSun"),
        p.uniform("uSunRadiance"),  p.uniform("uAmbient"),       p.uniform("uCameraPosition"),
        p.uniform("uFogColor"),     p.uniform("uFog"),           p.uniform("uShadowMap"),
        p.uniform("uShadowTexel"),  p.uniform("uPattern"),       p.uniform("uGlows")};
}

SceneDrawer::SceneDrawer(std::unique_ptr<GlProgram> shadowed, std::unique_ptr<GlProgram> unshadowed,
                         std::unique_ptr<GlProgram> depth)
    : shadowed_(std::move(shadowed)), unshadowed_(std::move(unshadowed)), depth_(std::move(depth)) {
  depthAt_ = {depth_->uniform("uModel"), depth_->uniform("uLightViewProjection")};
}

void SceneDrawer::drawSubmesh(const DrawItem& item, RenderCounters& counters) {
  const Submesh& part = item.mesh->submeshes()[item.submesh];
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(part.firstIndex) * sizeof(uint32_t)));
  ++counters.drawCalls;
  counters.triangles += part.indexCount / 3;
}

void SceneDrawer::drawDepth(const std::vector<DrawItem>& items, const glm::mat4& lightViewProjection,
                            GpuMeshCache& meshes, RenderCounters& counters) const {
  const Frustum sees(lightViewProjection);
  depth_->use();
  glUniformMatrix4fv(depthAt_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  std::optional<glm::mat4> lastModel;
  for (const DrawItem& item : items) {
    if (!item.castsShadows || item.material->seeThrough() || !sees.intersects(item.worldBounds)) continue;
    meshes.bind(item.mesh);
    if (!holds(lastModel, item.model)) {
      glUniformMatrix4fv(depthAt_.model, 1, GL_FALSE, glm::value_ptr(item.model));
      lastModel = item.model;
    }
    drawSubmesh(item, counters);
  }
}

void SceneDrawer::useView(const LitProgram& lit, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                          const Lighting& lighting) {
  lit.program->use();
  glUniformMatrix4fv(lit.at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lit.at.cameraPosition, 1, glm::value_ptr(cameraPosition));
  const SunSetup& sun = lighting.sun;
  const glm::vec3 toSun = -glm::normalize(sun.direction);
  const glm::vec3 radiance = sun.on ? sun.radiance : glm::vec3(0.f);
  glUniform3fv(lit.at.toSun, 1, glm::value_ptr(toSun));
  glUniform3fv(lit.at.sunRadiance, 1, glm::value_ptr(radiance));
  glUniform3fv(lit.at.ambient, 1, glm::value_ptr(sun.ambient));
  const FogLook& fog = lighting.fog;
  const float span = fog.end - fog.start;
  glUniform3fv(lit.at.fogColor, 1, glm::value_ptr(fog.color));
  glUniform3f(lit.at.fog, fog.start, span > 1e-3f ? 1.f / span : 1e3f, fog.enabled ? 1.f : 0.f);
  if (lighting.shadows) {
    glUniform1i(lit.at.shadowMap, kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, lighting.shadows->texture());
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(lit.at.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadows->shadowMatrix()));
    glUniform1f(lit.at.shadowTexel, 1.f / static_cast<float>(lighting.shadows->resolution()));
  }
}

void SceneDrawer::drawLit(const std::vector<DrawItem>& items, Surfaces which, const glm::mat4& viewProjection,
                          const glm::vec3& cameraPosition, const Lighting& lighting, bool withDetails,
                          float pixelsPerRadian, GpuMeshCache& meshes, RenderCounters& counters) const {
  const Frustum sees(viewProjection);
  // What the shadow map covers; nothing when there are no shadows this frame.
  std::optional<Frustum> shadowed;
  if (lighting.shadows) shadowed.emplace(lighting.shadows->lightViewProjection());
  const LitProgram* current = nullptr;
  bool shadowedReady = false, unshadowedReady = false;
  const Material* lastMaterial = nullptr;
  // Most items are the static batches, all placed by the identity: a model
  // the program already holds is neither sent again nor inverted again.
  std::optional<glm::mat4> lastModel;
  auto draw = [&](const DrawItem& item, bool inShadowMap) {
    const LitProgram& lit = inShadowMap ? shadowed_ : unshadowed_;
    if (&lit != current) {
      bool& ready = inShadowMap ? shadowedReady : unshadowedReady;
      if (ready)
        lit.program->use();
      else
        useView(lit, viewProjection, cameraPosition, lighting);
      ready = true;
      current = &lit;
      lastMaterial = nullptr;  // each program keeps its own
      lastModel.reset();
    }
    meshes.bind(item.mesh);
    if (!holds(lastModel, item.model)) {
      glUniformMatrix4fv(lit.at.model, 1, GL_FALSE, glm::value_ptr(item.model));
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix3fv(lit.at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      lastModel = item.model;
    }
    if (item.material != lastMaterial) {
      useMaterial(lit, *item.material);
      lastMaterial = item.material;
    }
    drawSubmesh(item, counters);
  };
  auto inShadowMap = [&](const DrawItem& item) { return shadowed && shadowed->intersects(item.worldBounds); };
  // Solid surfaces go by program, those the shadow map covers first, so the
  // programs change twice a view rather than back and forth along the list.
  std::vector<const DrawItem*> solidOutside;
  std::vector<std::pair<float, const DrawItem*>> seeThrough;
  bool drewInside = false;
  // Beyond the fog's end a surface is the fog's colour all over: a flat
  // shape of the horizon's colour, which costs a software GPU as much as
  // anything it draws. Left out, the sky shows there instead.
  const float fogEnd = lighting.fog.enabled ? lighting.fog.end : std::numeric_limits<float>::infinity();
  for (const DrawItem& item : items) {
    if ((item.detail && !withDetails) || !sees.intersects(item.worldBounds)) continue;
    const float distance = item.worldBounds.distanceTo(cameraPosition);
    if (distance >= fogEnd) continue;
    // Strips under a quarter of a pixel wide would show as scattered dots; a
    // view without details (a map) keeps them, as they mark the way there.
    const float narrowest = item.material->narrowest();
    if (withDetails && narrowest > 0.f && narrowest * pixelsPerRadian < kNarrowestPixels * distance) continue;
    if (item.material->seeThrough()) {
      if (which == Surfaces::SeeThrough)
        seeThrough.emplace_back(glm::distance(item.worldBounds.centre(), cameraPosition), &item);
    } else if (which == Surfaces::Solid) {
      if (inShadowMap(item)) {
        draw(item, true);
        drewInside = true;
      } else {
        solidOutside.push_back(&item);
      }
    }
  }
  // What lies near the camera covers most of the view and is the costliest to
  // shade. Handed on now, a software GPU's threads shade it while the far
  // part, most of the triangles, is sent.
  if (drewInside && !solidOutside.empty()) glFlush();
  for (const DrawItem* item : solidOutside) draw(*item, false);
  if (seeThrough.empty()) return;
  std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const auto& [distance, item] : seeThrough) draw(*item, inShadowMap(*item));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneDrawer::useMaterial(const LitProgram& lit, const Material& material) {
  glUniform4fv(lit.at.color, 1, glm::value_ptr(material.color()));
  glUniform1f(lit.at.pattern, static_cast<float>(material.pattern()));
  glUniform1f(lit.at.glows, material.glows() ? 1.f : 0.f);
}

}  // namespace render
